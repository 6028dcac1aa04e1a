/*
 * Reads 16-bit mono wave files into float samples and mixes the cues started on them into the
 * interleaved stereo stream that the audio sink pulls through readData. start appends a voice
 * under the mutex. readData, called by the sink, advances every voice under that same mutex, drops
 * the voices that have finished and converts the mix to 16-bit. Voices point into cues_, which is
 * set only in the constructor.
 */
#include "CueMixer.h"

#include <QFile>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// At most this many cues sound at once; a new one takes the oldest's place.
constexpr std::size_t kMostVoices = 8;

// Unsigned little-endian value of `bytes` bytes at `at`, built from the last byte down; bytes 44
// AC 00 00 give 44100. The caller keeps at + bytes within b.
std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

}  // namespace

std::vector<float> readMonoWave(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 22)) return {};
    const QByteArray b = file.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return {};
    bool format = false;
    // Walks the RIFF chunks. Each has a 4-byte id and a 4-byte little-endian size, and its body is
    // padded to an even length.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4);
        const qsizetype body = at + 8;
        // A chunk claiming more bytes than remain makes the whole file unreadable.
        if (size > b.size() - body) return {};
        if (id == "fmt ") {
            // Only format 1 (PCM), one channel, 44100 Hz and 16 bits are accepted; a data chunk
            // met before fmt is skipped.
            format = size >= 16 && le(b, body, 2) == 1 && le(b, body + 2, 2) == 1 && le(b, body + 4, 4) == 44100 &&
                     le(b, body + 14, 2) == 16;
            if (!format) return {};
        } else if (id == "data" && format) {
            // An odd data size drops its last byte. Each pair of bytes becomes a signed sample
            // divided by 32768, so -32768 maps to -1.0.
            std::vector<float> out(static_cast<std::size_t>(size / 2));
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::int16_t>(le(b, body + 2 * static_cast<qsizetype>(i), 2)) / 32768.0f;
            return out;
        }
        at = body + size + (size & 1);
    }
    return {};
}

CueMixer::CueMixer(std::vector<std::vector<float>> cues) : cues_(std::move(cues)) { open(QIODevice::ReadOnly); }

void CueMixer::start(int cue, double pan, double pitch) {
    if (cue < 0 || cue >= static_cast<int>(cues_.size()) || cues_[cue].empty()) return;
    // Equal power across the stereo field.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    const QMutexLocker lock(&mutex_);
    // At the limit the front voice, the earliest started, is dropped. A pitch of 2 steps two
    // samples per frame, playing an octave up.
    if (voices_.size() >= kMostVoices) voices_.erase(voices_.begin());
    voices_.push_back({&cues_[cue], 0, std::clamp(pitch, 0.25, 4.0), static_cast<float>(std::cos(angle)),
                       static_cast<float>(std::sin(angle))});
}

// Silence between the cues: the stream keeps going, so that a cue starts
// without the output starting over.
qint64 CueMixer::readData(char* data, qint64 maxSize) {
    // A stereo frame is two 16-bit samples, 4 bytes; any remainder of maxSize is left unfilled.
    const qint64 frames = maxSize / 4;
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2, 0.0f);
    {
        const QMutexLocker lock(&mutex_);
        for (Voice& v : voices_) {
            const std::vector<float>& s = *v.samples;
            // The loop stops while a next sample still exists for interpolation; with step 1.5 it
            // reads positions 0, 1.5, 3 and so on.
            for (qint64 f = 0; f < frames && v.at + 1 < s.size(); ++f, v.at += v.step) {
                const auto i = static_cast<std::size_t>(v.at);
                const float frac = static_cast<float>(v.at - i);
                const float sample = s[i] + (s[i + 1] - s[i]) * frac;
                mix[2 * f] += sample * v.left;
                mix[2 * f + 1] += sample * v.right;
            }
        }
        // Finished voices are removed only after the loop, so the removal never disturbs the
        // iteration.
        std::erase_if(voices_, [](const Voice& v) { return v.at + 1 >= v.samples->size(); });
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const auto out = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767));
        std::memcpy(data + 2 * i, &out, 2);
    }
    // Always reports every frame, silence included, so the sink never sees the stream end.
    return frames * 4;
}
