#pragma once

namespace zuneko::app {

// With ZUNEKO_TRACE_STARTUP set, prints "zuneko-trace EVENT NS" to standard
// error, NS being the monotonic clock in nanoseconds. The start-up benchmark
// reads these lines; otherwise nothing happens.
void traceStartup(const char* event);

}  // namespace zuneko::app
