#pragma once
#include <string>
#include <string_view>

namespace zuneko::storage {

// Names in the ranking files are Shift-JIS as code page 932 writes it: the
// files that players already have were written that way.

// First byte of a double-byte character.
inline bool isShiftJisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Second byte of a double-byte character; never "." or ",".
inline bool isShiftJisTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

struct ShiftJisText {
    bool ok = false;
    std::string bytes;    // the Shift-JIS text when ok
    std::string badChar;  // otherwise the first character that has no code (UTF-8), if it is one
};

// UTF-8 to code page 932. Fails on characters the code page has no code for
// and on text that is not UTF-8.
ShiftJisText toShiftJis(std::string_view utf8);

// Code page 932 to UTF-8. Bytes that are no character become U+FFFD, so
// whatever a file holds can be shown.
std::string fromShiftJis(std::string_view bytes);

}  // namespace zuneko::storage
