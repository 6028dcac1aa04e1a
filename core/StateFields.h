#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "GameState.h"

namespace zuneko {

// One field of GameState (the board's cells aside): the name the driver
// sets it by, the kept game's key that holds it, the values it may hold, how
// it is read and set, and its number in a replay. Every list of the state's
// fields (a replay's registers, the comparison of two cores, the
// fingerprint, the kept game's keys, the driver's set and print) goes
// through this one table, so a new field is a member of GameState and one
// line of the table.
struct StateField {
    enum class Form : std::uint8_t { number, onOff };

    std::string_view name;
    std::string_view key;  // the fields of one key stand together, joined by `join`
    std::int64_t lo;
    std::int64_t hi;
    std::int64_t (*get)(const GameState&);
    void (*set)(GameState&, std::int64_t);
    std::uint8_t reg;  // the replay's register number; the numbers never change
    bool printed;      // on the driver's state line
    Form form = Form::number;
    char join = '/';  // before this field when it is not the first of its key
    // The rules version that brought the field (RulesVersion.h): a replay's
    // fingerprint leaves out a later field while it is 0, and a kept game of
    // an earlier version has no key for it.
    std::uint8_t sinceRules = 1;
};

// The table, in the order of the kept game's keys and the driver's line.
std::span<const StateField> stateFields();
// The field with replay register number `reg`, or nullptr.
const StateField* fieldOfRegister(std::size_t reg);
std::size_t registerCount();
// The field named `name` (the driver's word), or nullptr.
const StateField* fieldNamed(std::string_view name);

// The kept game's keys, each once, in order.
std::span<const std::string_view> stateKeys();
// The value of `key` as the kept game and the driver's print write it:
// "on/300" for a clock, "0/1/1/0" for the pause, "3,7" for the next pair.
std::string keyText(const GameState& state, std::string_view key);
// Sets the fields of `key` from `text`; false, with `why` quoting the key
// and the whole value, when the text is not one value of each field in range.
bool setKey(GameState& state, std::string_view key, std::string_view text, std::string& why);

// Whether the field stands in what is written of `state`: a field that later
// rules brought is left out while it is 0, so that a game of the earlier
// rules keeps its fingerprint and the driver's line reads as it always has.
bool fieldWritten(const StateField& field, const GameState& state);

// Whether every field (and every cell) of the two states is the same.
bool sameFields(const GameState& a, const GameState& b);

}  // namespace zuneko
