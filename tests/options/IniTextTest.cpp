/*
 * Tests withIniValue, which sets one key in INI text and leaves every other byte as it was, and
 * iniValue, isIniText and iniLinesOnly, which read such text. Each rewrite case is also read back
 * with iniValue, so whatever withIniValue writes, quoting included, must give the same value
 * again.
 */
#include "IniText.h"

#include <gtest/gtest.h>

using namespace zuneko::options;

namespace {

// A change touches the key's value and nothing else: comments, lines of the
// player's own, other sections, bytes that are no UTF-8 and the line ends
// stay as they were.
TEST(IniText, AChangeRewritesOnlyTheKeysValue) {
    // These bytes are not UTF-8 and go into a section name and a value, to show that such bytes
    // pass through unchanged.
    const std::string sjis = "\x82\xa0\x82\xa2";  // Shift-JIS text, no UTF-8
    // A new key goes after the last key line of its section, before any blank line. A new section
    // added to a CR LF file uses CR LF, and an empty file gets LF.
    const struct {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"the key's line", "; mine\n[options]\nsound=true\nnote without equals\n", "options", "sound", "false",
         "; mine\n[options]\nsound=false\nnote without equals\n"},
        {"spacing and CR LF kept", "[options]\r\n  sound =  true\r\n# end\r\n", "options", "sound", "false",
         "[options]\r\n  sound =  false\r\n# end\r\n"},
        {"other encodings", "[" + sjis + "]\nname=" + sjis + "\n[keys]\nleft=A\n", "keys", "left", "B",
         "[" + sjis + "]\nname=" + sjis + "\n[keys]\nleft=B\n"},
        {"a key of another section", "[mine]\nsound=x\n[options]\nsound=true\n", "options", "sound", "false",
         "[mine]\nsound=x\n[options]\nsound=false\n"},
        {"new key at the section's end", "[options]\nsound=true\n\n[keys]\nleft=A\n", "options", "fullScreen", "true",
         "[options]\nsound=true\nfullScreen=true\n\n[keys]\nleft=A\n"},
        {"new key after a last line without end", "[options]\nsound=true", "options", "fullScreen", "true",
         "[options]\nsound=true\nfullScreen=true\n"},
        {"new section at the end", "; only a comment\r\n", "gamepad", "enabled", "false",
         "; only a comment\r\n\r\n[gamepad]\r\nenabled=false\r\n"},
        {"an empty file", "", "keys", "drop", "Return", "[keys]\ndrop=Return\n"},
        {"a commented key is no key", "[options]\n;sound=true\n", "options", "sound", "false",
         "[options]\n;sound=true\nsound=false\n"},
        {"a value that needs quotes", "[keys]\nturn=A\n", "keys", "turn", " x\"", "[keys]\nturn=\" x\\\"\"\n"},
    };
    // Reading the result back must give the value set, so the quoted value must come back with its
    // blank and quote.
    for (const auto& c : cases) {
        EXPECT_EQ(withIniValue(c.before, c.section, c.key, c.value), c.after) << c.what;
        EXPECT_EQ(iniValue(c.after, c.section, c.key), std::string(c.value)) << c.what;
    }
}

TEST(IniText, ValuesAreReadAsQtsIniFilesWriteThem) {
    // "left = A " reads as "A", with the blanks around it trimmed. Of the two left lines, the
    // first one counts.
    const std::string text = "[keys]\ndrop=\"Ctrl+,\"\nleft = A \nleft=B\n[options]\nsound=true\n";
    EXPECT_EQ(iniValue(text, "keys", "drop"), "Ctrl+,");
    EXPECT_EQ(iniValue(text, "keys", "left"), "A");  // the first line of a key counts
    EXPECT_EQ(iniValue(text, "keys", "sound"), std::nullopt);
    EXPECT_EQ(iniValue(text, "gamepad", "enabled"), std::nullopt);
    EXPECT_TRUE(isIniText(text));
    // A NUL byte means the text is no INI text.
    EXPECT_FALSE(isIniText(std::string("a\0b", 3)));
    // The 12 bytes cover the whole string. The line holding the control byte is dropped, and the
    // kept last line gets no newline added.
    EXPECT_EQ(iniLinesOnly(std::string("[a]\nb\x01=c\nd=e", 12)), "[a]\nd=e");
}

}  // namespace
