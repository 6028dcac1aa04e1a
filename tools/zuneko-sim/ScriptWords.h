#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zuneko::sim {

// What separates the words of a script line: blanks and tabs.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a script line: runs of characters between blanks and tabs.
inline std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace zuneko::sim
