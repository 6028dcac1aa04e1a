#pragma once
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace zuneko::sound {

// The name the asking thread goes by while it lives (a few milliseconds, or
// the bound below).
inline constexpr const char* kAskingThreadName = "zuneko-sound?";

// A server that neither answers nor refuses within this long counts as none.
inline constexpr std::chrono::milliseconds kServerAnswerBound{1000};

// Whether a sound server answers, asked in a thread of its own so that the
// window never waits on it. The sound library's client (libpulse) is loaded
// there, at the question, not linked into the program; it tries the
// server the player's settings name, as Qt Multimedia would. The answer comes
// once, through `answered`, on the thread of `receiver` (its event loop),
// unless the question is destroyed first: the destructor cuts a question
// still waiting short. `receiver` outlives the question. When the server
// answers, `thenHere` runs on the asking thread first: what can be got ready
// off the window's thread (the loading of a library) is done there.
class ServerQuestion {
public:
    ServerQuestion(QObject* receiver, std::function<void(bool answers)> answered, std::function<void()> thenHere = {},
                   std::chrono::milliseconds bound = kServerAnswerBound);
    ~ServerQuestion();
    ServerQuestion(const ServerQuestion&) = delete;
    ServerQuestion& operator=(const ServerQuestion&) = delete;

    struct Shared;  // what the asking thread and this one share

private:
    std::shared_ptr<Shared> shared_;
    std::thread asking_;
};

}  // namespace zuneko::sound
