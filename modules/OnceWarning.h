#pragma once
#include <QString>
#include <functional>

namespace zuneko::modules {

// One warning for the whole run: the first line given reaches the player,
// every later one is dropped. A part of the game that can fail in several
// ways (its module, its file, its device) thus tells the player once.
class OnceWarning {
public:
    using Sink = std::function<void(const QString& line)>;

    // `sink` null: the line goes to standard error as "zuneko: ...".
    explicit OnceWarning(Sink sink = {});

    void warn(const QString& line);

    // The plain C callback a module's table takes, with the OnceWarning as
    // its `context`; the module's line is in the local 8-bit encoding.
    static void fromModule(void* context, const char* line);

private:
    Sink sink_;
    bool given_ = false;
};

}  // namespace zuneko::modules
