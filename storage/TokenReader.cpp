/*
 * Walks a file already in memory one character at a time through buffer_. readChar decides whether
 * a character is one byte or two, and each field reader appends what the buffer holds before
 * reading on, so a field begins with the space that clearing left. The readers differ only in
 * whether "," ends a field and whether the file's last character enters the token.
 */
#include "TokenReader.h"

#include "ShiftJis.h"

namespace zuneko::storage {

namespace {
const std::string kMarker = " [s]";
}

void TokenReader::readChar() {
    if (atEnd()) return;
    const auto lead = static_cast<unsigned char>(bytes_[pos_]);
    std::size_t length = 1;
    // A lead byte in the last position, or one followed by a byte that is no trail byte such as
    // ".", stays a one-byte character.
    if (isShiftJisLeadByte(lead) && pos_ + 1 < bytes_.size() &&
        isShiftJisTrailByte(static_cast<unsigned char>(bytes_[pos_ + 1])))
        length = 2;
    buffer_.assign(bytes_, pos_, length);
    pos_ += length;
}

std::string TokenReader::collectField() {
    std::string token;
    while (!bufferIs('.') && !atEnd()) {
        token += buffer_;
        clearBuffer();
        readChar();
    }
    return token;
}

std::string TokenReader::readToken() {
    std::string token = collectField();
    clearBuffer();
    return token;
}

bool TokenReader::skipToMarker(ScanForm form) {
    std::string token;
    if (form == ScanForm::Settings) {
        while (token != kMarker) {
            token = collectField();
            if (atEnd()) return token == kMarker;  // buffer keeps the last character read
            clearBuffer();
        }
        return true;
    }
    while (token != kMarker && !atEnd()) {
        token.clear();
        while (!bufferIs('.')) {
            token += buffer_;
            clearBuffer();
            if (atEnd()) break;
            readChar();
            if (bufferIs(',')) break;
        }
        clearBuffer();
    }
    return token == kMarker;
}

bool TokenReader::readOneChar() {
    clearBuffer();
    if (atEnd()) return false;
    readChar();
    return true;
}

TokenReader::Tail TokenReader::readTail() {
    Tail tail;
    while (!bufferIs('.')) {
        tail.text += buffer_;
        clearBuffer();
        if (atEnd()) {
            tail.cutShort = true;
            break;
        }
        readChar();
    }
    return tail;
}

}  // namespace zuneko::storage
