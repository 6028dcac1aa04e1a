#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "Game.h"
#include "GameMenu.h"
#include "GameState.h"
#include "HistoryCommands.h"
#include "PlayControl.h"
#include "ScriptedKinds.h"
#include "SimWindow.h"

namespace zuneko::sim {

// Runs a zuneko-sim script against one game, as it stands at process start
// after initBoard. Output goes to `out`; a bad line is reported on `err` as
// "line N: WHAT" and ends the run.
class Simulator {
public:
    Simulator(std::ostream& out, std::ostream& err);

    // 0 at the end of the script, 2 after a bad line.
    int run(std::istream& script);

    static constexpr int kMaxSettleSteps = 100000;

private:
    using Words = std::vector<std::string>;

    void runLine(const std::string& line);
    void runCoreCommand(const std::string& command, const Words& args);
    void setRegister(const Words& args);
    void settle();
    void play(std::int64_t firings);
    void printMenuState();

    std::ostream& out_;
    std::ostream& err_;
    GameState state_;
    SimWindow window_;
    ScriptedKinds kinds_;
    Game game_;
    play::PlayControl control_;
    play::GameMenu menu_;
    HistoryCommands history_;
};

}  // namespace zuneko::sim
