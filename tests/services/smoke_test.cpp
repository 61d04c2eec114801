/*
 * Checks that a pixel set on the screen reads back unchanged.
 */
#include <gtest/gtest.h>

#include "tests/support/test_game.h"

TEST(Smoke, DrawsAPixel) {
  TestGame t;
  t.screen.SetPixel(3, 4, 7);
  EXPECT_EQ(t.screen.GetPixel(3, 4), 7);
}
