/*
 * A menu window that shows nothing and instead appends each call to `log` as "what@state of play",
 * reading the state of play from `control` at the moment of the call. Tests set `control` and
 * `state` before any call, and set `chosenInterval` and `practice` to feed answers back to the
 * menu.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "GameMenu.h"
#include "PlayControl.h"

namespace zuneko::test {

// Any value outside the four states is written as "?".
inline const char* playName(play::Play p) {
    switch (p) {
    case play::Play::Idle: return "Idle";
    case play::Play::Running: return "Running";
    case play::Play::Paused: return "Paused";
    case play::Play::Over: return "Over";
    }
    return "?";
}

// Writes down each call of the menu as "what@state of play".
class RecordingWindow : public play::MenuWindow {
public:
    // `note` dereferences `control` and `writeSettings` dereferences `state`, so both must be set
    // before the menu calls anything.
    const play::PlayControl* control = nullptr;
    std::string log;
    const GameState* state = nullptr;
    // Returned as it stands by `askInterval`; an empty value is the default.
    std::optional<std::int32_t> chosenInterval;

    // A space goes only between entries, so a log with no calls stays "" for the tests to compare.
    void note(const std::string& what) {
        if (!log.empty()) log += ' ';
        log += what + '@' + playName(control->play());
    }
    // The marks are read at the moment of the call, so the log shows whether they were set before
    // the write.
    void writeSettings() override {
        note("write(level=" + std::to_string(levelCode(*state)) + ",tsume=" + std::to_string(state->tsume) +
             ",fuuse=" + std::to_string(state->fuuse) + ",ani=" + std::to_string(play::aniEnabled(*state)) + ")");
    }
    void followState() override { note("look"); }
    void prepareGameStart() override { note("prepare"); }
    void showRanking(const storage::RankTable&) override { note("ranking"); }
    std::optional<std::int32_t> askInterval(std::int32_t) override {
        note("interval");
        return chosenInterval;
    }
    void showAbout() override { note("about"); }
    void openHelp() override { note("help"); }
    void askName(char digit) override { note(std::string("name") + digit); }
    std::int32_t practiceFloor() const override { return practice; }
    std::int32_t practice = 0;
};

}  // namespace zuneko::test
