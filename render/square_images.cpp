#include "render/square_images.h"
