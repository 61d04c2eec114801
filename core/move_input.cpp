#include "core/move_input.h"
