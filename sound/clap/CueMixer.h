#pragma once
#include <QIODevice>
#include <QMutex>
#include <cstdint>
#include <vector>

// The sound cues mixed into one stereo stream of 16-bit samples at 44.1 kHz,
// which the audio output pulls: each cue started is a voice that plays its
// samples once, panned and at its own speed, over whatever else plays.
class CueMixer : public QIODevice {
public:
    explicit CueMixer(std::vector<std::vector<float>> cues);
    void start(int cue, double pan, double pitch);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

private:
    struct Voice {
        const std::vector<float>* samples;
        double at = 0;
        double step = 1;
        float left = 1, right = 1;
    };
    std::vector<std::vector<float>> cues_;
    std::vector<Voice> voices_;
    QMutex mutex_;
};

// The samples of a 16-bit mono PCM wave file, -1 to 1; empty when the file is
// not one.
std::vector<float> readMonoWave(const char* path);
