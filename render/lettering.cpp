#include "render/lettering.h"
