#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace zuneko::test {

// A table row's words as a test name that CTest and --gtest_filter can show:
// "a comma ends a field" becomes "ACommaEndsAField". Only ASCII letters and
// digits stay; "-" before a digit reads "Minus"; anything else separates words.
inline std::string caseName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(words[i]);
        if (c == '-' && i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1]))) {
            name += "Minus";
            wordStart = false;
        } else if (c < 0x80 && std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace zuneko::test
