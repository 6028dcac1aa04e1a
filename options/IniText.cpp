/*
 * Reads and edits INI text as byte ranges, copying every untouched byte as it is. linesOf splits
 * the text into Line ranges; placeOf walks them, tracking the current section, to find the key's
 * first line and the place for a new key. iniValue unquotes the value found there, and
 * withIniValue splices a new value or a new line into the original text. isIniText and
 * iniLinesOnly screen out control characters.
 */
#include "IniText.h"

#include <vector>

namespace zuneko::options {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Bytes below 0x20 other than tab, CR and LF count; DEL (0x7F) and bytes of 0x80 and up pass.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n'; }

// One line of the text: [begin, end) without its line end, `next` after it.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    // Empty text gives no lines, and a final newline gives no empty last line.
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        Line line;
        line.begin = at;
        line.next = newline == std::string_view::npos ? text.size() : newline + 1;
        line.end = newline == std::string_view::npos ? text.size() : newline;
        // "a=1\r\nb" gives [0,3) with next 5, then [5,6) with next 6; a last line without an end
        // has next equal to end.
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        lines.push_back(line);
        at = line.next;
    }
    return lines;
}

// The section a header line opens, or none for any other line.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first ']' is ignored: "[ keys ] x" names "keys".
    return trimmed(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    line = trimmed(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// Where the value of `key` starts in a "key=value" line, or npos.
std::size_t valueStart(std::string_view line, std::string_view key) {
    if (isComment(line)) return std::string_view::npos;
    const std::size_t equals = line.find('=');
    // The key is compared after trimming but otherwise exactly, so case matters; a line without
    // '=' never matches.
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)) != key) return std::string_view::npos;
    return equals + 1;
}

std::string unquoted(std::string_view value) {
    value = trimmed(value);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

// The value as a line holds it: plain, unless blanks at its ends or a
// leading quote would read otherwise.
std::string lineValue(std::string_view value) {
    // " x" is written as the quoted " x", which unquoted reads back with its blank.
    const bool plain = trimmed(value) == value && (value.empty() || value.front() != '"');
    if (plain) return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The key's line in the section, and the line after which a new key of the
// section goes (the last line of its first block that is not blank).
struct Place {
    std::optional<Line> keyLine;
    std::optional<Line> sectionEnd;
};

Place placeOf(std::string_view text, const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = false;
    bool firstBlock = false;
    for (const Line& line : lines) {
        const std::string_view body = text.substr(line.begin, line.end - line.begin);
        if (const auto name = headerName(body)) {
            inSection = *name == section;
            // Only the section's first header starts the block; a repeated header still lets the
            // key be found there, but a new key never goes under it.
            firstBlock = inSection && !place.sectionEnd;
            if (firstBlock) place.sectionEnd = line;
            continue;
        }
        if (!inSection) continue;
        // Comments count as lines that are not blank, so a new key goes after the block's last
        // non-blank line and before any blank lines that follow it.
        if (firstBlock && !trimmed(body).empty()) place.sectionEnd = line;
        if (valueStart(body, key) != std::string_view::npos) {
            place.keyLine = line;
            return place;
        }
    }
    return place;
}

std::string_view lineEndOf(std::string_view text) {
    const std::size_t newline = text.find('\n');
    // Only the first line's end decides; text without any newline gets LF.
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = linesOf(text);
    const Place place = placeOf(text, lines, section, key);
    if (!place.keyLine) return std::nullopt;
    const std::string_view body = text.substr(place.keyLine->begin, place.keyLine->end - place.keyLine->begin);
    return unquoted(body.substr(valueStart(body, key)));
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    const std::vector<Line> lines = linesOf(text);
    const Place place = placeOf(text, lines, section, key);
    const std::string_view lineEnd = lineEndOf(text);
    std::string out;
    if (place.keyLine) {
        const std::string_view body = text.substr(place.keyLine->begin, place.keyLine->end - place.keyLine->begin);
        const std::size_t start = place.keyLine->begin + valueStart(body, key);
        // Blanks after the "=" stay as the player spaced them.
        std::size_t valueAt = start;
        while (valueAt < place.keyLine->end && isBlank(text[valueAt])) ++valueAt;
        out.append(text.substr(0, valueAt));
        out += lineValue(value);
        out.append(text.substr(place.keyLine->end));
        return out;
    }
    const std::string keyLine = std::string(key) + "=" + lineValue(value);
    if (place.sectionEnd) {
        const Line& after = *place.sectionEnd;
        out.append(text.substr(0, after.next));
        // A line with no end of its own has `next` equal to `end`.
        if (after.next == after.end) out += lineEnd;  // the text's last line had no end
        out += keyLine;
        out += lineEnd;
        out.append(text.substr(after.next));
        return out;
    }
    out.append(text);
    if (!out.empty() && out.back() != '\n') out += lineEnd;
    // A blank line separates the new section from earlier text: "a=1" becomes
    // "a=1\n\n[options]\nsound=true\n", while empty text starts with the header.
    if (!out.empty()) out += lineEnd;
    out += "[" + std::string(section) + "]";
    out += lineEnd;
    out += keyLine;
    out += lineEnd;
    return out;
}

bool isIniText(std::string_view text) {
    for (const char c : text)
        if (isControl(c)) return false;
    return true;
}

std::string iniLinesOnly(std::string_view text) {
    std::string out;
    for (const Line& line : linesOf(text)) {
        // Whole lines, with their ends, are kept or dropped, so a line holding a NUL disappears
        // entirely.
        const std::string_view whole = text.substr(line.begin, line.next - line.begin);
        if (isIniText(whole)) out.append(whole);
    }
    return out;
}

}  // namespace zuneko::options
