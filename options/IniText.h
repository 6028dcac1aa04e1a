#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zuneko::options {

// The few things the options file needs of INI text, on its bytes as they
// are: no encoding is assumed, and a change touches one line only, so that a
// player's comments, lines of their own, other sections and other encodings
// stay byte for byte.
//
// A line "[name]" opens the section `name`; "key=value" under it gives the
// key its value (blanks around the key and the value do not count, and a
// value in double quotes is read without them, as Qt's INI files write a
// value with a comma). Lines starting with ';' or '#' are comments; any
// other line is kept and means nothing. Where a key comes twice, its first
// line is the one read and rewritten.

// The value of `key` in `section`, or none when the text does not give one.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key);

// `text` with `key` in `section` set to `value`: the key's line with only its
// value replaced, or a new line at the end of the section (a new section at
// the end of the text when there is none). Line ends follow the text's own
// (CR LF when its first line ends so, else LF).
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// Whether `text` can be INI text at all: no control characters but tabs and
// line ends. (A NUL, say, means a file of something else.)
bool isIniText(std::string_view text);

// `text` without the lines that hold control characters.
std::string iniLinesOnly(std::string_view text);

}  // namespace zuneko::options
