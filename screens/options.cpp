#include "screens/options.h"
