#include "screens/main_menu.h"
