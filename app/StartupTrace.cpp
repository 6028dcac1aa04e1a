/*
 * Prints the event with the monotonic clock in nanoseconds, only when ZUNEKO_TRACE_STARTUP was set
 * at the first call.
 */
#include "StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zuneko::app {

void traceStartup(const char* event) {
    // Static, so the environment is read once; setting or clearing the variable after the first
    // call changes nothing.
    static const bool enabled = std::getenv("ZUNEKO_TRACE_STARTUP") != nullptr;
    if (!enabled) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
    std::fprintf(stderr, "zuneko-trace %s %lld\n", event,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

}  // namespace zuneko::app
