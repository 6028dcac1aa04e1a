/*
 * Lets the first warning through, to the sink or else to standard error, and drops every later
 * one; fromModule adapts a module's C callback.
 */
#include "OnceWarning.h"

#include <cstdio>

namespace zuneko::modules {

OnceWarning::OnceWarning(Sink sink) : sink_(std::move(sink)) {}

void OnceWarning::warn(const QString& line) {
    if (given_) return;
    // Set before the sink runs, so a warning raised inside the sink is dropped.
    given_ = true;
    if (sink_) {
        sink_(line);
        return;
    }
    std::fprintf(stderr, "zuneko: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void OnceWarning::fromModule(void* context, const char* line) {
    static_cast<OnceWarning*>(context)->warn(QString::fromLocal8Bit(line));
}

}  // namespace zuneko::modules
