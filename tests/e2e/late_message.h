// For the probe: a message from a second connection to the X server reaching a window that is
// already gone, as SDL's own wake-up message may when the window closes during a wait for events.
// Kept apart from the probe because the X headers name a type Display of their own.
#pragma once

// Creates and destroys a window on a connection of its own, sends it a message and closes the
// connection, which reads the server's error; false when the server cannot be reached.
bool SendMessageToClosedWindow();
