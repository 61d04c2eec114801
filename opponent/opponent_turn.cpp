#include "opponent/opponent_turn.h"
