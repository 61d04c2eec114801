// The five square images: the board designs and the pieces standing on them.
#pragma once

#include "core/game_state.h"

// The kind of MakeSquareImages that makes the four piece images; kinds 1..5 are the board designs.
constexpr int kPieceImagesKind = 6;

// kind 1..5 paints a board design into EmptySquareImage; 6 makes the four piece images.
void MakeSquareImages(Game& game, int kind, int x, int y);
void DrawKingCrown(Game& game, int x, int y, int colour);
