/*
 * Runs a line-based script against a headless game. Each line is split into a command word and its
 * arguments, then tried against the core commands, game files, history and replay, autoplay and
 * the file commands in that order; anything else is refused. A line that cannot run throws
 * BadLine, which run catches to name the line number on the error stream and stop with status 2; a
 * finished script gives 0. The state, window, menu, play control and history are wired together,
 * so every command acts on one shared game.
 */
#include "Simulator.h"

#include <charconv>
#include <sys/stat.h>
#include <limits>
#include <string_view>

#include "AutoplayCommand.h"
#include "FileCommands.h"
#include "KeptGame.h"
#include "PracticeFloor.h"
#include "ScriptWords.h"
#include "StateFields.h"
#include "StateBlock.h"

namespace zuneko::sim {

namespace {

// A script line that cannot run; `what` follows "line N: ".
struct BadLine {
    std::string what;
};

// A whole decimal number (an optional '-' and digits) within [lo, hi].
std::int64_t number(const std::string& word, std::int64_t lo, std::int64_t hi, const std::string& what) {
    // from_chars rejects a leading '+' and leading blanks, so "+5" and an empty word both read as
    // "not a number". A number beyond int64 sets result_out_of_range, with ptr already at the end,
    // and reads as "must be".
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The "not a number" test comes first, so "12ab" is refused as not a number rather than as out
    // of range.
    if (ec == std::errc::invalid_argument || ptr != end) throw BadLine{what + " is not a number: " + word};
    if (ec == std::errc::result_out_of_range || value < lo || value > hi) {
        throw BadLine{what + " must be " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + word};
    }
    return value;
}

// What stands at `path` when it is no regular file: a folder, a FIFO, a
// device, a socket. The driver's writers never replace such a thing (the
// game's own data folder has its rule of moving them aside).
std::string notAFile(const std::string& path) {
    struct stat st {};
    // Nothing at the path, or a regular file, gives an empty string, which callers take as leave
    // to write. stat follows symbolic links.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "no regular file";
}

void refuseNotAFile(const std::string& command, const std::string& path) {
    const std::string what = notAFile(path);
    // The throw comes before any writer opens the path, so what stands there is never touched.
    if (!what.empty()) throw BadLine{command + ": " + path + " is " + what + ", not a file; it is left as it is"};
}

void expectCount(const std::string& command, const std::vector<std::string>& args, std::size_t least,
                 std::size_t most) {
    // Messages read, for example, "put takes 2 or 3 arguments, got 1", "queue takes 1 or more
    // arguments, got 0" and "level takes 1 argument, got 0".
    if (args.size() >= least && args.size() <= most) return;
    std::string expected = std::to_string(least);
    if (most != least)
        expected += most == std::numeric_limits<std::size_t>::max() ? " or more" : " or " + std::to_string(most);
    throw BadLine{command + " takes " + expected + " argument" + (least == 1 && most == 1 ? "" : "s") + ", got " +
                  std::to_string(args.size())};
}

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Kinds run 0..8 for `next` and `put`; `queue` takes only 1..8.
constexpr std::int64_t kMaxKind = 8;
constexpr std::int64_t kMaxDir = 8;
// The state of play as the driver prints it: the kept game's words.
const auto& kPlayNames = storage::kKeptPlayNames;

}  // namespace

Simulator::Simulator(std::ostream& out, std::ostream& err)
    : out_(out),
      err_(err),
      session_(window_, window_, std::make_unique<ScriptedKinds>()),
      window_(state_, out),
      history_(game_, out, err) {
    // The menu and the clear hook are attached only after every member is built, because they
    // point at the menu and history members.
    window_.setMenu(&menu_);
    window_.cleared = [this] { history_.cleared(); };
    game_.initBoard();
    // The core as at process start: every register 0, the keys too (the game
    // window keeps them locked until its first game).
    state_.inputLocked = kKeysFree;
}

// Line numbers count every line read, blank and comment lines included, so they match the script's
// own numbering.
int Simulator::run(std::istream& script) {
    std::string line;
    long lineNumber = 0;
    while (std::getline(script, line)) {
        ++lineNumber;
        try {
            runLine(line);
        } catch (const BadLine& bad) {
            // Flushing first keeps earlier output ahead of the error when both streams share a
            // terminal.
            out_.flush();
            err_ << "line " << lineNumber << ": " << bad.what << '\n';
            return 2;
        }
    }
    out_.flush();
    return 0;
}

void Simulator::runLine(const std::string& rawLine) {
    std::string_view line = rawLine;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CR LF line end
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    // A line is skipped when it is empty, made only of blanks, or has '#' as its first non-blank
    // character.
    if (start == line.size() || line[start] == '#') return;
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    const std::string command(line.substr(start, end - start));
    // The rest after the command word and its one separating blank, exactly as written.
    const std::string rest(end < line.size() ? line.substr(end + 1) : std::string_view{});
    const Words args = splitWords(rest);

    static const char* const kCoreCommands[] = {
        "level", "tsume", "fuuse", "anim", "next",  "queue", "put",      "clear",    "set",       "begin",    "tick",
        "step",  "key",   "drop",  "play", "print", "menu",  "focusout", "minimise", "menustate", "practice", "settle"};
    for (const char* core : kCoreCommands) {
        if (command == core) {
            runCoreCommand(command, args);
            return;
        }
    }
    if (command == "savegame" || command == "loadgame") {
        // The path is the rest as written, so any blanks after the first separator are kept as
        // part of the name.
        gameFile(command, rest);
        return;
    }
    if (command == "history" || command == "replaycheck") {
        if (args.empty()) throw BadLine{command + " takes a file name"};
        // The file's name as written: everything after the command and its blank.
        std::string name(line.substr(end));
        while (!name.empty() && isBlank(name.front())) name.erase(name.begin());
        while (!name.empty() && isBlank(name.back())) name.pop_back();
        std::string error;
        if (command == "history") {
            // `history` checks the path before opening a writer; `replaycheck` only reads.
            refuseNotAFile(command, name);
            history_.keepHistoryIn(name);
        } else if (!history_.replayCheck(name, error))
            throw BadLine{error};
        return;
    }
    if (command == "exportreplay") {
        if (args.size() < 2) throw BadLine{"exportreplay takes a game's id and a file name"};
        // The id must be at least 1.
        const std::int64_t id = number(args[0], 1, std::numeric_limits<std::int64_t>::max(), "game id");
        // The file's name as written: everything after the id and its blank.
        std::string name(rest.substr(rest.find(args[0]) + args[0].size()));
        while (!name.empty() && isBlank(name.front())) name.erase(name.begin());
        while (!name.empty() && isBlank(name.back())) name.pop_back();
        std::string error;
        if (!history_.exportReplay(id, name, error)) throw BadLine{error};
        return;
    }
    if (command == "autoplay") {
        std::string error;
        if (!runAutoplay(args, out_, error)) throw BadLine{error};
        return;
    }
    // The context refers to the window's own fields, so a `window` or `loadsettings` line changes
    // what later saves and `kiroku` use.
    FileCommandContext context{state_, window_, window_.height, window_.left, window_.top};
    std::string error;
    switch (runFileCommand(context, command, rest, out_, error)) {
    case FileCommandResult::Done: return;
    case FileCommandResult::BadLine: throw BadLine{error};
    case FileCommandResult::NotFileCommand: break;
    }
    // A word that no handler claims ends the script here.
    throw BadLine{"unknown command: " + command};
}

void Simulator::runCoreCommand(const std::string& command, const Words& args) {
    constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    if (command == "level") {
        expectCount(command, args, 1, 1);
        state_.level = static_cast<std::uint8_t>(number(args[0], 0, 3, "level"));
    } else if (command == "tsume" || command == "fuuse") {
        expectCount(command, args, 1, 1);
        (command == "tsume" ? state_.tsume : state_.fuuse) = number(args[0], 0, 1, command) == 1;
    } else if (command == "anim") {
        expectCount(command, args, 1, 1);
        state_.animInterval = static_cast<std::int32_t>(number(args[0], kInt32Min, kInt32Max, "anim"));
    } else if (command == "next") {
        expectCount(command, args, 2, 2);
        state_.nextPair[0].kind = static_cast<std::uint8_t>(number(args[0], 0, kMaxKind, "kind"));
        state_.nextPair[1].kind = static_cast<std::uint8_t>(number(args[1], 0, kMaxKind, "kind"));
    } else if (command == "queue") {
        expectCount(command, args, 1, kAny);
        std::vector<std::uint8_t> kinds;
        // Every kind is parsed before any is queued, so a bad word anywhere leaves the queue
        // unchanged.
        for (const auto& word : args) kinds.push_back(static_cast<std::uint8_t>(number(word, 1, kMaxKind, "kind")));
        for (auto kind : kinds) kinds_.append(kind);
    } else if (command == "put") {
        expectCount(command, args, 2, 3);
        const auto index = number(args[0], 0, kCellCount - 1, "cell index");
        const auto kind = number(args[1], 0, kMaxKind, "kind");
        // Without a third word the direction is 0.
        const auto dir = args.size() == 3 ? number(args[2], 0, kMaxDir, "dir") : 0;
        state_.board[index].kind = static_cast<std::uint8_t>(kind);
        state_.board[index].dir = static_cast<std::uint8_t>(dir);
    } else if (command == "clear") {
        expectCount(command, args, 0, 0);
        // `clear` resets kind, dir and done in every cell; other cell fields are kept.
        for (Cell& cell : state_.board) cell.kind = cell.dir = cell.done = 0;
    } else if (command == "set") {
        expectCount(command, args, 2, 2);
        setRegister(args);
    } else if (command == "begin") {
        expectCount(command, args, 0, 0);
        game_.beginGame();
    } else if (command == "tick") {
        expectCount(command, args, 0, 0);
        game_.fallTick();
    } else if (command == "step") {
        expectCount(command, args, 0, 0);
        game_.settleStep();
    } else if (command == "key") {
        expectCount(command, args, 1, 1);
        // Key codes are bounded to int16 before they reach keyDown.
        auto code = static_cast<std::int16_t>(number(args[0], kInt16Min, kInt16Max, "key code"));
        game_.keyDown(code);
    } else if (command == "drop") {
        expectCount(command, args, 0, 0);
        game_.hardDrop();
    } else if (command == "settle") {
        expectCount(command, args, 0, 0);
        settle();
    } else if (command == "play") {
        expectCount(command, args, 1, 1);
        play(number(args[0], 0, kInt32Max, "play count"));
    } else if (command == "print") {
        expectCount(command, args, 0, 0);
        printStateBlock(out_, state_);
    } else if (command == "menu") {
        expectCount(command, args, 1, 1);
        const auto item = play::menuItemNamed(args[0]);
        if (!item) throw BadLine{"unknown menu item: " + args[0]};
        // A disabled menu item is printed, not raised as an error, so the script goes on.
        if (!menu_.click(*item)) out_ << "disabled " << args[0] << '\n';
    } else if (command == "focusout" || command == "minimise") {
        expectCount(command, args, 0, 0);
        menu_.windowLeft();
    } else if (command == "practice") {
        // The options menu's practice floor, for the games that the menu
        // starts from now on ("set practiceFloor" is the game's own).
        expectCount(command, args, 1, 1);
        const auto floor = number(args[0], 0, kPracticeFloorHighest, "practice floor");
        // A value within range but off the allowed steps, such as 45, is refused here.
        if (!isPracticeFloor(floor)) throw BadLine{"practice floor: 0 or 40 to 100 in steps of 10"};
        window_.practice = static_cast<std::int32_t>(floor);
    } else if (command == "menustate") {
        expectCount(command, args, 0, 0);
        printMenuState();
    }
}

void Simulator::printMenuState() {
    const play::MenuLook look = control_.menu();
    out_ << "menu play=" << kPlayNames[static_cast<int>(control_.play())] << " gameState=" << control_.gameState()
         << " pauseState=" << control_.pauseState() << " start=\"" << look.startCaption
         << "\" start.enabled=" << int{look.startEnabled} << " stope=\"" << look.stopeCaption
         << "\" stope.enabled=" << int{look.stopeEnabled} << " levels.enabled=" << int{look.levelsEnabled}
         << " ani.enabled=" << int{play::aniEnabled(state_)} << '\n';
}

// The whole game to a file and back, in the format of the game kept when the
// program ends: the core's state, the state of play and the interval item's
// enabled flag. Silent when it works, so that a script prints the same with
// or without a save and a load between any two of its lines.
void Simulator::gameFile(const std::string& command, const std::string& path) {
    if (path.empty()) throw BadLine{command + " needs a file name"};
    if (command == "savegame") {
        refuseNotAFile(command, path);
        // The saved play is written by its name in kPlayNames, and the interval item's flag is
        // taken from the state.
        const storage::KeptGame game{state_, kPlayNames[static_cast<int>(control_.play())], play::aniEnabled(state_)};
        if (!storage::writeKeptGame(path, game)) throw BadLine{"savegame: cannot write " + path};
        return;
    }
    std::string why;
    const auto game = storage::readKeptGame(path, state_, why);
    // The state is replaced only after a successful read, so a failed load leaves the game as it
    // was.
    if (!game) throw BadLine{"loadgame: " + path + ": " + why};
    state_ = game->state;
    for (int play = 0; play < 4; ++play)
        if (game->play == kPlayNames[play]) control_.restorePlay(static_cast<play::Play>(play));
}

void Simulator::setRegister(const Words& args) {
    const std::string& reg = args[0];
    const std::string& word = args[1];
    auto value = [&](std::int64_t lo, std::int64_t hi) { return number(word, lo, hi, reg); };
    const StateField* field = fieldNamed(reg);
    if (field == nullptr) throw BadLine{"unknown register: " + reg};
    // Each register has its own bounds, and a value outside them is refused before set runs.
    field->set(state_, value(field->lo, field->hi));
}

void Simulator::settle() {
    int steps = 0;
    // The loop stops at kMaxSettleSteps even if settling is still on. It prints "settled 0" when
    // nothing was settling.
    while (state_.hant.on && steps < kMaxSettleSteps) {
        game_.settleStep();
        ++steps;
    }
    out_ << "settled " << steps << '\n';
}

void Simulator::play(std::int64_t firings) {
    for (std::int64_t i = 0; i < firings; ++i) {
        // A pending settle step takes precedence over a fall tick. The loop ends early when
        // neither is running, so `play 0` does nothing.
        if (state_.hant.on) {
            game_.settleStep();
        } else if (state_.time.on) {
            game_.fallTick();
        } else {
            return;
        }
    }
}

}  // namespace zuneko::sim
