#pragma once

#include <QByteArray>

#include <cstdint>

namespace assetgen {

// BMP and WAV headers store their numbers least significant byte first.
inline void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

inline void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xff));
}

}  // namespace assetgen
