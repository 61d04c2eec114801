#include "render/palettes.h"
