/*
 * Writes a 44-byte RIFF/WAVE header for 16-bit PCM mono, then each sample as two little-endian
 * bytes.
 */
#include "WavFile.h"
#include "LittleEndian.h"

namespace assetgen {

QByteArray wav16Mono(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size counts everything after these eight bytes: 36 header bytes plus the data, so
    // 100 samples give 236.
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate) * 2);  // bytes per second
    put16(out, 2);                              // bytes per frame
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}

}  // namespace assetgen
