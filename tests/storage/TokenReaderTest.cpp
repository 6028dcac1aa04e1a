/*
 * Replays short scripts of TokenReader calls over given bytes and checks a log of what each call
 * returned, so every behaviour the cases name is pinned as one exact string. run turns a script
 * into the log, Case pairs a script and its bytes with the expected log, and the parameterised
 * test feeds each entry of kCases through run. A fresh reader is built for each case, so the steps
 * of one case share its position and buffer, but no state passes from one case to the next.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "TokenReader.h"

using zuneko::storage::ScanForm;
using zuneko::storage::TokenReader;

namespace {

// Runs a sequence of reader steps and writes down what each gave:
//   T readToken -> "T<token>|"        S / R settings / ranking marker scan -> "S1|" found, "S0|" not
//   C readOneChar -> "C1<buffer>|"    L readTail -> "L<text>|", "L<text>!|" when the file ended inside it
//   B the buffer -> "B<buffer>|"
std::string run(const std::string& bytes, const std::string& steps) {
    TokenReader r(bytes);
    std::string log;
    for (char step : steps) {
        switch (step) {
        case 'T': log += "T" + r.readToken() + "|"; break;
        case 'S': log += r.skipToMarker(ScanForm::Settings) ? "S1|" : "S0|"; break;
        case 'R': log += r.skipToMarker(ScanForm::Ranking) ? "R1|" : "R0|"; break;
        // The buffer is logged only when readOneChar succeeds; a failed read logs just C0|, so
        // what the buffer holds after the file runs out is never checked, as in the last case,
        // where a third read after a double-byte character and '1' gives C0|.
        case 'C': log += r.readOneChar() ? "C1" + r.buffer() + "|" : std::string("C0|"); break;
        case 'L': {
            const auto tail = r.readTail();
            // The '!' comes from tail.cutShort, so L1275!| means the file ended before a closing
            // dot, while L7080| means the dot was found.
            log += "L" + tail.text + (tail.cutShort ? "!|" : "|");
            break;
        }
        case 'B': log += "B" + r.buffer() + "|"; break;
        }
    }
    return log;
}

struct Case {
    const char* what;
    std::string bytes;
    const char* steps;
    std::string expected;
};

// gtest prints a failing parameter through PrintTo, so a case is shown by its description rather
// than by raw bytes that may hold line breaks or double-byte characters.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class TokenReaderCase : public ::testing::TestWithParam<Case> {};

TEST_P(TokenReaderCase, GivesWhatOlderCopiesRead) {
    const Case& c = GetParam();
    EXPECT_EQ(run(c.bytes, c.steps), c.expected) << c.what;
}

const Case kCases[] = {
    {"tokens carry a leading space; a line break belongs to the next field", "ab.cd.\r\n12.", "TTTT",
     "T ab|T cd|T \r\n12|T|"},
    {"an empty field is a single space", "..", "TT", "T |T |"},
    {"the last character of a file without a closing dot is never taken", "12", "TT", "T 1|T|"},
    {"a double-byte character is one character, also when it is the dropped last one", "\x82\xA0\x82\xA2.x\x82\xA0",
     "TT", "T \x82\xA0\x82\xA2|T x|"},
    {"a lead byte before a dot stands alone, so the dot still ends the field", "a\x81.b.", "TT", "T a\x81|T b|"},
    {"settings scan: the marker after skipped fields", "h.i.\r\nsaru.[s].2.1", "SCCC", "S1|C12|C1.|C11|"},
    {"settings scan: a comma is an ordinary character", "[s],x.[s].y", "SC", "S1|C1y|"},
    {"settings scan: the marker must match exactly", "[S].[s] .", "S", "S0|"},
    {"settings scan: no marker leaves the last character in the buffer", "ab.cd\r\n", "SB", "S0|B\n|"},
    {"settings scan: a marker closing the file leaves its dot", "[s].", "SB", "S1|B.|"},
    {"settings scan: a marker without its dot at the very end is not complete", "x.[s]", "S", "S0|"},
    {"ranking scan: a comma ends a field", "[s],Taro.", "RT", "R1|T Taro|"},
    {"ranking scan: the marker after a comma-ended field", "x,[s].Jiro.", "RT", "R1|T Jiro|"},
    {"ranking scan: the last character of the file enters the marker", "[s]", "RB", "R1|B |"},
    {"ranking scan: an empty file has no marker", "", "R", "R0|"},
    {"tail: the rest of a number up to its dot", "s.[s].7080.3180.", "SCLCL", "S1|C17|L7080|C13|L3180|"},
    {"tail: an empty field", "[s]..", "SCL", "S1|C1.|L|"},
    {"tail: the end of the file ends the field with its last character", "[s].1275", "SCL", "S1|C11|L1275!|"},
    {"one character at a time, a double-byte one whole",
     "[s].\x82\xA0"
     "1",
     "SCCC", "S1|C1\x82\xA0|C11|C0|"},
};

// gtest accepts only letters, digits and underscores in a generated test name, and the
// descriptions hold spaces, colons and semicolons, so each description goes through caseName.
INSTANTIATE_TEST_SUITE_P(Steps, TokenReaderCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return zuneko::test::caseName(info.param.what);
                         });

}  // namespace
