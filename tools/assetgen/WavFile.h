#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace assetgen {

// A RIFF/WAVE file of 16-bit PCM mono samples.
QByteArray wav16Mono(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace assetgen
