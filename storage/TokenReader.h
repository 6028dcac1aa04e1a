#pragma once
#include <cstddef>
#include <string>

namespace zuneko::storage {

// Which of the two marker scans to run: the settings file ends fields at "."
// only; the ranking files also end them at ",".
enum class ScanForm { Settings, Ranking };

// One reading pass over a dot-token file already read into memory.
//
// The pass looks at the file one character at a time through `buffer`, a slot
// that always holds exactly one character and starts as a single space.
// Clearing puts a space back; reading replaces it with the next character of
// the file. A character is one byte, or a Shift-JIS lead byte together with
// its trail byte, so a player's name is never split and a "." or "," can
// never be mistaken for the second half of a double-byte character.
//
// Because every field read starts from a cleared buffer, tokens carry one
// leading space, and a field that follows a line break starts with a space,
// CR and LF. Lines mean nothing to the reader.
class TokenReader {
public:
    explicit TokenReader(std::string bytes) : bytes_(std::move(bytes)) {}

    // One field up to the next "." (dropped). Stops before appending the last
    // character of the file, and returns "" when called at the end.
    std::string readToken();

    // Skips fields until the token " [s]" has been read. Returns false when the
    // file ended first. Settings form: at the end `buffer` keeps the last
    // character read. Ranking form: "," ends a field too, and the last
    // character of the file does enter the last token.
    bool skipToMarker(ScanForm form);

    // Clears `buffer`, then reads one character into it; false at the end.
    bool readOneChar();

    // The rest of a field whose first character `readOneChar` has put in
    // `buffer`, up to the next "." (left in `buffer`). A file that ends inside
    // the field ends the field there: everything read, the last character
    // included, is the text, and `cutShort` tells the caller.
    struct Tail {
        std::string text;
        bool cutShort = false;
    };
    Tail readTail();

    const std::string& buffer() const { return buffer_; }
    void clearBuffer() { buffer_.assign(1, ' '); }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Reads the next character into `buffer`; does nothing at the end.
    void readChar();

private:
    bool bufferIs(char c) const { return buffer_.size() == 1 && buffer_[0] == c; }
    // The field loop of readToken: collects characters until "." or the end.
    std::string collectField();

    std::string bytes_;
    std::size_t pos_ = 0;
    std::string buffer_ = " ";
};

}  // namespace zuneko::storage
