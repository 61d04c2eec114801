#include "render/playing_screen.h"
