#include "core/game_end.h"
