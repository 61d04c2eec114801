#include "core/game_loop.h"
