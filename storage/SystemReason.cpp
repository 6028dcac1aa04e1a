#include "SystemReason.h"

#include <cstring>

namespace zuneko::storage {

std::string systemReason(int errorNumber) {
    char text[256] = {};
    // The GNU strerror_r may return a static text instead of filling `text`.
    const char* said = ::strerror_r(errorNumber, text, sizeof text);
    return said ? std::string(said) : std::string(text);
}

}  // namespace zuneko::storage
