/*
 * Carries out the driver's commands that touch files: window measures, loading and writing
 * settings, ranking queries and name entry. Each works on the driven game through a
 * FileCommandContext of references, so its changes land in the caller's own state and window
 * values. runFileCommand dispatches by command word. `window` and `enter` read their own
 * arguments, while the other four must have none. Only malformed lines return BadLine;
 * unrecognised words return NotFileCommand so the caller can report them. Ranking commands pick
 * their file by a digit made from the game's marked level.
 */
#include "FileCommands.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "EntryMessage.h"
#include "Game.h"
#include "Rankings.h"
#include "ScriptWords.h"
#include "Settings.h"

namespace zuneko::sim {

namespace {

// The digit of the level's ranking file, taken from the level alone: reading
// a table never touches the fall clock.
char rankingDigit(FileCommandContext& ctx) { return static_cast<char>('0' + markedLevel(ctx.state)); }

// from_chars rejects a leading '+', so one is skipped here first: "+1440" gives 1440. A lone "+"
// fails through the first != last test, and values outside int32 fail through result_out_of_range.
bool toInt32(const std::string& word, std::int32_t& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && ptr == last && first != last;
}

// Fields are assigned only after all three words parse, so a bad line leaves the window measures
// unchanged.
FileCommandResult window(FileCommandContext& ctx, const std::string& rest, std::string& error) {
    const auto w = splitWords(rest);
    std::int32_t h = 0, l = 0, t = 0;
    if (w.size() != 3 || !toInt32(w[0], h) || !toInt32(w[1], l) || !toInt32(w[2], t)) {
        error = "window needs three whole numbers: height, left and top in twips";
        return FileCommandResult::BadLine;
    }
    ctx.height = h;
    ctx.left = l;
    ctx.top = t;
    return FileCommandResult::Done;
}

// Start-up only ever ticks items: it counts on a freshly loaded window. A
// level ticked beside one already ticked plays as the higher of the two, as
// the marks are read from the advanced level down.
void loadSettingsCommand(FileCommandContext& ctx, std::ostream& out) {
    const storage::SettingsValues s = storage::loadSettings(ctx.state.animInterval);
    // Any stored level other than advanced or intermediate is read as beginner.
    const std::uint8_t stored = s.level == kLevelAdvanced || s.level == kLevelIntermediate
                                    ? static_cast<std::uint8_t>(s.level)
                                    : kLevelBeginner;
    GameState& state = ctx.state;
    // The level is overwritten only when none is marked or when the stored code is below the
    // current one. tsume and fuuse can only be switched on here.
    if (levelCode(state) == kNoLevel || stored < state.level) state.level = stored;
    if (s.tsume) state.tsume = true;
    if (s.fuuse) state.fuuse = true;
    ctx.state.animInterval = s.animInterval;
    ctx.height = s.height;
    ctx.left = s.left;
    ctx.top = s.top;
    // The line prints the state after merging, so it shows the level that will play, not
    // necessarily the stored one.
    out << "settings level=" << markedLevel(state) << " tsume=" << int{state.tsume} << " fuuse=" << int{state.fuuse}
        << " ani=" << int{play::aniEnabled(state)} << " anim=" << ctx.state.animInterval << " height=" << ctx.height
        << " left=" << ctx.left << " top=" << ctx.top << '\n';
}

// The game's messages name files by their full path; the driver names them
// from its run folder, so that a script's output is the same wherever it runs.
std::string fromRunFolder(std::string message) {
    // If the current path cannot be read it comes back empty, so `folder` is "/"; the size guard
    // below then keeps the loop from stripping every slash.
    std::error_code ignored;
    const std::string folder = std::filesystem::current_path(ignored).string() + "/";
    // Each search restarts from the start after an erase, so every occurrence is removed. For
    // example, "cannot write /tmp/run/rank1" with folder "/tmp/run/" becomes "cannot write rank1".
    for (std::size_t at = message.find(folder); folder.size() > 1 && at != std::string::npos; at = message.find(folder))
        message.erase(at, folder.size());
    return message;
}

void enterCommand(FileCommandContext& ctx, const std::string& name, std::ostream& out) {
    using Outcome = storage::NameEntryResult::Outcome;
    // The name is the rest of the line exactly as written, inner blanks included. The score and
    // erased count come from the current state.
    const auto r = storage::enterName(rankingDigit(ctx), name, ctx.state.score, ctx.state.erased);
    switch (r.outcome) {
    case Outcome::Entered: out << "entered place " << r.place << '\n'; break;
    case Outcome::Refused: out << "refused " << fromRunFolder(play::entryMessage(r)) << '\n'; break;
    case Outcome::WriteFailed: out << "failed " << fromRunFolder(play::entryMessage(r)) << '\n'; break;
    }
}

void rankingCommand(FileCommandContext& ctx, std::ostream& out) {
    // Places are printed 1-based, with tab-separated name, score and erased count.
    const storage::RankTable table = storage::loadRanking(rankingDigit(ctx));
    for (std::size_t j = 0; j < table.size(); ++j)
        out << "rank " << j + 1 << '\t' << table[j].name << '\t' << table[j].score << '\t' << table[j].erased << '\n';
}

bool noArguments(const std::string& command, const std::string& rest, std::string& error) {
    // A rest made only of blanks and tabs counts as no arguments.
    if (splitWords(rest).empty()) return true;
    error = command + " takes no arguments";
    return false;
}

}  // namespace

FileCommandResult runFileCommand(FileCommandContext& ctx, const std::string& command, const std::string& rest,
                                 std::ostream& out, std::string& error) {
    if (command == "window") return window(ctx, rest, error);
    if (command == "enter") {
        enterCommand(ctx, rest, out);
        return FileCommandResult::Done;
    }
    // Unknown words leave before the argument check, so they never get a "takes no arguments"
    // message.
    if (command != "loadsettings" && command != "kiroku" && command != "rankplace" && command != "ranking")
        return FileCommandResult::NotFileCommand;
    if (!noArguments(command, rest, error)) return FileCommandResult::BadLine;
    if (command == "loadsettings")
        loadSettingsCommand(ctx, out);
    else if (command == "kiroku")
        ctx.window.writeSettings();
    else if (command == "rankplace")
        out << "place " << storage::rankPlace(rankingDigit(ctx), ctx.state.score) << '\n';
    else
        rankingCommand(ctx, out);
    return FileCommandResult::Done;
}

}  // namespace zuneko::sim
