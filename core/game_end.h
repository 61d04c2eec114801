// The end of a game: the winner box, the drawn game, and the boxes of a draw offered.
#pragma once

#include "core/game_state.h"

void AnnounceWinner(Game& game);
// "Drawn Game" in the winner box's place and frame, until a key or click; the game is over.
void AnnounceDraw(Game& game);
// `side` offers a draw, in the same box: "Red offers a draw.", and the other side (the player,
// named when two play) answers. True when it answers "d"; any other key or a click plays on. The
// board is as it was afterwards.
bool AskToAcceptDraw(Game& game, int side, bool nameTheOtherSide);
// The computer, playing `side`, turns a draw down: "Red plays on" until a key or click.
void ShowDrawRefused(Game& game, int side);
