// Kept apart from test_game.cpp so that the tests of the screen services link without the painter.
#include "render/square_images.h"
#include "tests/support/test_game.h"

void TestGame::MakeSquareImages() {
  ::MakeSquareImages(game, 3, 13, 13);
  ::MakeSquareImages(game, 6, 13, 13);
}
