#include "EndOnSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zuneko::ui {

namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop; one per program.
int pipeEnds[2] = {-1, -1};

extern "C" void noteEndingSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndOnSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = &noteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals) {
        // A signal ignored from the start (as nohup ignores SIGHUP) stays ignored.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
        handled_.push_back(signal);
    }
}

EndOnSignals::~EndOnSignals() { letSignalsEnd(); }

void EndOnSignals::letSignalsEnd() {
    for (int signal : handled_) std::signal(signal, SIG_DFL);
    handled_.clear();
}

void EndOnSignals::readPipe() {
    char bytes[16];
    bool came = false;
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) came = true;
    if (!came || requested_) return;
    requested_ = true;
    // Later signals change nothing: the game is being kept, and a signal
    // that came during its write would lose it.
    if (end_) end_();
}

}  // namespace zuneko::ui
