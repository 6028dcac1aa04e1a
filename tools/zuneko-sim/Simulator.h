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
#include "Session.h"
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
    void gameFile(const std::string& command, const std::string& path);

    std::ostream& out_;
    std::ostream& err_;
    // The game as the game window has it (the session), drawn nowhere and
    // shown in the driver's words by its window.
    play::Session session_;
    GameState& state_ = session_.state();
    ScriptedKinds& kinds_ = static_cast<ScriptedKinds&>(session_.kinds());
    Game& game_ = session_.game();
    play::PlayControl& control_ = session_.control();
    play::GameMenu& menu_ = session_.menu();
    SimWindow window_;
    HistoryCommands history_;
};

}  // namespace zuneko::sim
