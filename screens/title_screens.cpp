#include "screens/title_screens.h"
