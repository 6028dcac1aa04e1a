// What a file holds reaches the terminal only as text: bytes that are no
// UTF-8, and control characters, come out as \xNN.
#include <gtest/gtest.h>

#include "FileProblem.h"

namespace zuneko::storage {
namespace {

TEST(TerminalText, BytesThatAreNoTextAreShownAsTheirCodes) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"language=ja", "language=ja"},
        {"language=\xe6\x97\xa5\xe6\x9c\xac", "language=\xe6\x97\xa5\xe6\x9c\xac"},  // 日本
        {"language=\xff\xfe", "language=\\xff\\xfe"},
        {"language=\x1b[31mred", "language=\\x1b[31mred"},      // an escape sequence
        {"language=\xe6\x97", "language=\\xe6\\x97"},           // a character cut short
        {"language=\xc0\xaf", "language=\\xc0\\xaf"},           // an overlong '/'
        {"language=\xed\xa0\x80", "language=\\xed\\xa0\\x80"},  // a surrogate
        {"two\nlines\r", "two lines "},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zuneko::storage
