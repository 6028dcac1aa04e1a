#include "ServerQuestion.h"

#include "ServerSockets.h"

#include <QMetaObject>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>
#include <pulse/context.h>
#include <pulse/mainloop.h>

namespace zuneko::sound {

namespace {

// libpulse, loaded for one question and let go after it, with the few
// functions the question needs found in it by name: the program itself links
// no sound library. (The library marks itself never to be unloaded, so that
// its code stays mapped for the run; it is the sound library's client alone,
// some 2 MB, not Qt Multimedia's.)
class PulseLibrary {
    void* library_;
    bool complete_ = library_ != nullptr;

    // A function of the library by its name, of the type of the member it
    // makes; once one is missing, the rest are not looked for.
    class Symbol {
    public:
        Symbol(PulseLibrary& library, const char* name) : library_(library), name_(name) {}
        template <class Function>
        operator Function*() const {
            if (!library_.complete_) return nullptr;
            const auto function = reinterpret_cast<Function*>(::dlsym(library_.library_, name_));
            library_.complete_ = function != nullptr;
            return function;
        }

    private:
        PulseLibrary& library_;
        const char* name_;
    };
    Symbol find(const char* name) { return {*this, name}; }

public:
    PulseLibrary() : library_(::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL)) {}
    ~PulseLibrary() {
        if (library_) ::dlclose(library_);
    }
    PulseLibrary(const PulseLibrary&) = delete;
    PulseLibrary& operator=(const PulseLibrary&) = delete;
    // Whether the library was loaded with every function below.
    bool complete() const { return complete_; }

    // Found in the order they stand, as the members are made.
    const decltype(&pa_mainloop_new) mainloopNew = find("pa_mainloop_new");
    const decltype(&pa_mainloop_get_api) mainloopApi = find("pa_mainloop_get_api");
    const decltype(&pa_mainloop_prepare) prepare = find("pa_mainloop_prepare");
    const decltype(&pa_mainloop_poll) poll = find("pa_mainloop_poll");
    const decltype(&pa_mainloop_dispatch) dispatch = find("pa_mainloop_dispatch");
    const decltype(&pa_mainloop_wakeup) wakeup = find("pa_mainloop_wakeup");
    const decltype(&pa_mainloop_free) mainloopFree = find("pa_mainloop_free");
    const decltype(&pa_context_new) contextNew = find("pa_context_new");
    const decltype(&pa_context_connect) connect = find("pa_context_connect");
    const decltype(&pa_context_get_state) state = find("pa_context_get_state");
    const decltype(&pa_context_disconnect) disconnect = find("pa_context_disconnect");
    const decltype(&pa_context_unref) unref = find("pa_context_unref");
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
    // No socket that a server listens on: the library is never loaded (it
    // could not be unloaded again).
    if (!aServerMayAnswer(serverPlaces())) return false;
    const PulseLibrary pa;
    if (!pa.complete()) return false;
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
