#include "services/stop_request.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

void RequestStop() noexcept { stopRequested = 1; }
bool StopRequested() noexcept { return stopRequested != 0; }
void ClearStopRequest() noexcept { stopRequested = 0; }
