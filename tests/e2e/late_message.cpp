/*
 * Provokes a BadWindow error by sending an event to a window the same connection has just
 * destroyed.
 */
#include "tests/e2e/late_message.h"

#include <X11/Xlib.h>

// The error reaches Xlib's process-wide handler, whose default ends the process.
bool SendMessageToClosedWindow() {
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return false;
  const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(x, gone);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 8;
  XSendEvent(x, gone, False, NoEventMask, &event);
  XCloseDisplay(x);
  return true;
}
