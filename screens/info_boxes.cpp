#include "screens/info_boxes.h"
