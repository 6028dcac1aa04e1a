#include "ServerQuestion.h"

#include <QMetaObject>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>
#include <pulse/context.h>
#include <pulse/mainloop.h>

namespace zuneko::sound {

namespace {

// The few functions of libpulse the question needs, found in the library
// loaded by name: the program itself links no sound library.
struct Pulse {
    decltype(&pa_mainloop_new) mainloopNew = nullptr;
    decltype(&pa_mainloop_get_api) mainloopApi = nullptr;
    decltype(&pa_mainloop_prepare) prepare = nullptr;
    decltype(&pa_mainloop_poll) poll = nullptr;
    decltype(&pa_mainloop_dispatch) dispatch = nullptr;
    decltype(&pa_mainloop_wakeup) wakeup = nullptr;
    decltype(&pa_mainloop_free) mainloopFree = nullptr;
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_connect) connect = nullptr;
    decltype(&pa_context_get_state) state = nullptr;
    decltype(&pa_context_disconnect) disconnect = nullptr;
    decltype(&pa_context_unref) unref = nullptr;
    bool complete = false;
};

template <class Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// libpulse, loaded for one question and let go after it. (The library marks
// itself never to be unloaded, so that its code stays mapped for the run; it
// is the sound library's client alone, some 2 MB, not Qt Multimedia's.)
class PulseLibrary {
public:
    PulseLibrary() : library_(::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (!library_) return;
        Pulse& p = pulse_;
        p.complete =
            find(library_, "pa_mainloop_new", p.mainloopNew) && find(library_, "pa_mainloop_get_api", p.mainloopApi) &&
            find(library_, "pa_mainloop_prepare", p.prepare) && find(library_, "pa_mainloop_poll", p.poll) &&
            find(library_, "pa_mainloop_dispatch", p.dispatch) && find(library_, "pa_mainloop_wakeup", p.wakeup) &&
            find(library_, "pa_mainloop_free", p.mainloopFree) && find(library_, "pa_context_new", p.contextNew) &&
            find(library_, "pa_context_connect", p.connect) && find(library_, "pa_context_get_state", p.state) &&
            find(library_, "pa_context_disconnect", p.disconnect) && find(library_, "pa_context_unref", p.unref);
    }
    ~PulseLibrary() {
        if (library_) ::dlclose(library_);
    }
    PulseLibrary(const PulseLibrary&) = delete;
    PulseLibrary& operator=(const PulseLibrary&) = delete;
    const Pulse& functions() const { return pulse_; }

private:
    void* library_;
    Pulse pulse_;
};

}  // namespace

struct ServerQuestion::Shared {
    std::mutex mutex;
    pa_mainloop* loop = nullptr;                     // while the asking thread runs one
    decltype(&pa_mainloop_wakeup) wakeup = nullptr;  // the loop's, while there is one
    bool cancelled = false;

    bool isCancelled() {
        std::lock_guard lock(mutex);
        return cancelled;
    }
};

namespace {

// Runs on the asking thread: the library's own main loop, run here until the
// server answers or refuses, the bound passes or the question is cut short.
bool askServer(ServerQuestion::Shared& shared, std::chrono::milliseconds bound) {
    const PulseLibrary library;
    const Pulse& pa = library.functions();
    if (!pa.complete) return false;
    pa_mainloop* loop = pa.mainloopNew();
    if (!loop) return false;
    {
        std::lock_guard lock(shared.mutex);
        shared.loop = loop;
        shared.wakeup = pa.wakeup;
    }
    pa_context* server = pa.contextNew(pa.mainloopApi(loop), "zuneko");
    bool answers = false;
    if (server && pa.connect(server, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point giveUp = Clock::now() + bound;
        for (;;) {
            const pa_context_state_t state = pa.state(server);
            if (state == PA_CONTEXT_READY) answers = true;
            if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state) || shared.isCancelled()) break;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(giveUp - Clock::now());
            if (left.count() <= 0) break;
            if (pa.prepare(loop, static_cast<int>(left.count())) < 0 || pa.poll(loop) < 0 || pa.dispatch(loop) < 0)
                break;
        }
    }
    if (server) {
        pa.disconnect(server);
        pa.unref(server);
    }
    {
        std::lock_guard lock(shared.mutex);
        shared.loop = nullptr;
    }
    pa.mainloopFree(loop);
    return answers;
}

}  // namespace

ServerQuestion::ServerQuestion(QObject* receiver, std::function<void(bool)> answered, std::function<void()> thenHere,
                               std::chrono::milliseconds bound)
    : shared_(std::make_shared<Shared>()) {
    asking_ = std::thread(
        [shared = shared_, receiver, answered = std::move(answered), thenHere = std::move(thenHere), bound] {
            ::pthread_setname_np(::pthread_self(), kAskingThreadName);
            const bool answers = askServer(*shared, bound);
            if (answers && thenHere && !shared->isCancelled()) thenHere();
            // The receiver's event loop takes the answer, unless the question is
            // gone by then.
            QMetaObject::invokeMethod(
                receiver,
                [shared, answered, answers] {
                    if (!shared->isCancelled()) answered(answers);
                },
                Qt::QueuedConnection);
        });
}

ServerQuestion::~ServerQuestion() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled = true;
        if (shared_->loop) shared_->wakeup(shared_->loop);
    }
    asking_.join();
}

}  // namespace zuneko::sound
