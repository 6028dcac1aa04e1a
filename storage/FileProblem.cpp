#include "FileProblem.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace zuneko::storage {

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, least = 0x10000;
    else
        return 0;
    if (at + length > text.size()) return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        const auto c = static_cast<std::uint8_t>(text[at]);
        if (length == 0 || (length == 1 && (c < 0x20 || c == 0x7F))) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += c == '\n' || c == '\r' ? std::string(" ") : std::string{'\\', 'x', kHex[c >> 4], kHex[c & 15]};
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

// One whole line in one write, so that lines of two problems never mix; plain
// stdio keeps the program free of the iostreams machinery. Bytes from a file
// that are no UTF-8 text, and control characters, are shown as \xNN: what
// a file holds never reaches the terminal raw.
void reportFileProblem(const std::filesystem::path& file, std::string_view what) {
    const std::string line = terminalText(file.string() + ": " + std::string(what)) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace zuneko::storage
