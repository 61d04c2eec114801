// A request from outside the game (a termination signal) to end the program the game's own way:
// the signal handler only notes it, and the next poll of the keys or the window ends the program
// through EndProgram.
#pragma once

// Safe to call from a signal handler.
void RequestStop() noexcept;
bool StopRequested() noexcept;
// Forgets a request (for tests that make several runs in one process).
void ClearStopRequest() noexcept;
