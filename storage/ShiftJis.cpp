#include "ShiftJis.h"

#include <cerrno>
#include <iconv.h>

namespace zuneko::storage {

namespace {

// glibc's CP932 is the Windows code page, NEC and IBM extensions included
// ("～" U+FF5E, "①", "髙"), and it maps the JIS look-alikes ("〜" U+301C,
// "−" U+2212) onto the codes Windows uses for them.
constexpr const char* kCodePage = "CP932";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns the number of input bytes used.
    std::size_t convert(std::string_view in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char chunk[256];
        while (inLeft > 0) {
            char* outPtr = chunk;
            std::size_t outLeft = sizeof chunk;
            const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        return in.size() - inLeft;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with `lead`, 0 when it is no lead byte.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

ShiftJisText toShiftJis(std::string_view utf8) {
    ShiftJisText result;
    Converter conv(kCodePage, "UTF-8");
    if (!conv.valid()) return result;
    const std::size_t used = conv.convert(utf8, result.bytes);
    if (used == utf8.size()) {
        result.ok = true;
        return result;
    }
    result.bytes.clear();
    const std::size_t length = utf8Length(static_cast<unsigned char>(utf8[used]));
    if (length > 0 && used + length <= utf8.size()) {
        const std::string_view candidate = utf8.substr(used, length);
        std::string probe;
        Converter check("UTF-16LE", "UTF-8");  // a well-formed character converts
        if (check.valid() && check.convert(candidate, probe) == length) result.badChar = candidate;
    }
    return result;
}

std::string fromShiftJis(std::string_view bytes) {
    std::string out;
    Converter conv("UTF-8", kCodePage);
    if (!conv.valid()) return std::string(bytes);
    while (!bytes.empty()) {
        const std::size_t used = conv.convert(bytes, out);
        bytes.remove_prefix(used);
        if (bytes.empty()) break;
        // No character here: show a replacement and go on after this byte
        // (or after the double-byte code it begins).
        out += "\xEF\xBF\xBD";
        std::size_t skip = 1;
        if (bytes.size() >= 2 && isShiftJisLeadByte(static_cast<unsigned char>(bytes[0])) &&
            isShiftJisTrailByte(static_cast<unsigned char>(bytes[1])))
            skip = 2;
        bytes.remove_prefix(skip);
    }
    return out;
}

}  // namespace zuneko::storage
