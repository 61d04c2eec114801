#include "core/move_rules.h"
