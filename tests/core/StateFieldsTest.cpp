// The one table of the state's fields: every field reaches its own member,
// and its range is what the kept game's text takes and refuses.
#include <gtest/gtest.h>

#include <set>

#include "StateFields.h"

namespace zuneko {
namespace {

// For each field, moves it to an end of its range and checks that the change is seen both by the
// state's equality and by sameFields, while every other field keeps its default value.
TEST(StateFields, EachFieldIsItsOwnMemberAndEveryDifferenceIsSeen) {
    std::set<std::string_view> names;
    for (const StateField& field : stateFields()) {
        SCOPED_TRACE(std::string(field.name));
        EXPECT_TRUE(names.insert(field.name).second) << "named twice";
        EXPECT_EQ(fieldOfRegister(field.reg), &field);
        EXPECT_EQ(fieldNamed(field.name), &field);
        GameState changed;
        // Takes hi unless the default already holds hi, and lo in that case; for example, a field
        // whose default is 0 with range 0..4 is set to 4.
        const std::int64_t other = field.get(changed) == field.hi ? field.lo : field.hi;
        field.set(changed, other);
        EXPECT_EQ(field.get(changed), other);
        EXPECT_NE(changed, GameState{});
        EXPECT_FALSE(sameFields(changed, GameState{}));
        // No other field moved with it.
        for (const StateField& rest : stateFields()) {
            if (&rest == &field) continue;
            EXPECT_EQ(rest.get(changed), rest.get(GameState{})) << rest.name;
        }
    }
    // The number registerCount() itself maps to no field.
    EXPECT_EQ(fieldOfRegister(registerCount()), nullptr);
}

TEST(StateFields, EveryKeyReadsBackWhatItWritesAtBothEndsOfItsRange) {
    for (const StateField& field : stateFields()) {
        SCOPED_TRACE(std::string(field.name));
        for (const std::int64_t v : {field.lo, field.hi}) {
            GameState s;
            field.set(s, v);
            GameState back;
            std::string why;
            // Renders the field's key as text from one state and parses it into a fresh state with
            // setKey; on refusal, why holds the reason.
            ASSERT_TRUE(setKey(back, field.key, keyText(s, field.key), why)) << why;
            EXPECT_EQ(field.get(back), v);
        }
    }
}

TEST(StateFields, AValueOutsideItsRangeIsRefusedQuotingTheWholeValue) {
    struct Case {
        std::string_view key, text, why;
    };
    // Each expected reason quotes the key, the whole text as typed (even when empty) and the
    // accepted form; "9223372036854775808" is one past the int64 maximum and is refused by its
    // range.
    const Case cases[] = {
        {"time", "on/0", "time=on/0 is not on|off/1..2147483647"},
        {"time", "yes/300", "time=yes/300 is not on|off/1..2147483647"},
        {"next", "1,2,3", "next=1,2,3 is not 0..8,0..8"},
        {"next", "1/2", "next=1/2 is not 0..8,0..8"},
        {"pause", "1/1/0", "pause=1/1/0 is not 0..1/0..1/0..1/-32768..32767"},
        {"pos1", "200", "pos1=200 is not 0..199"},
        {"spawnCount", "5", "spawnCount=5 is not 0..4"},
        {"score", "-1", "score=-1 is not 0..9223372036854775807"},
        {"score", "9223372036854775808", "score=9223372036854775808 is not 0..9223372036854775807"},
        {"practiceFloor", "2147483647", "practiceFloor=2147483647 is not 0..100"},
        {"level", "", "level= is not 0..3"},
    };
    for (const Case& c : cases) {
        GameState s;
        std::string why;
        EXPECT_FALSE(setKey(s, c.key, c.text, why)) << c.text;
        EXPECT_EQ(why, c.why);
        // A refused text leaves the state equal to a default one, so nothing is written before the
        // value is accepted.
        EXPECT_EQ(s, GameState{}) << "a refused value changes nothing";
    }
}

}  // namespace
}  // namespace zuneko
