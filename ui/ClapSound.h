#pragma once
#include <QObject>

class QSoundEffect;

namespace zuneko::ui {

// "clap.wav" from the current directory, played at each burst. The sound
// backend is loaded only when first needed (the first game), which keeps the
// idle program small. A clap still playing is restarted; nothing ever waits
// on the sound (without a sound device it may report playing for ever).
class ClapSound : public QObject {
    Q_OBJECT
public:
    explicit ClapSound(QObject* parent = nullptr);
    ~ClapSound() override;

    void prepare();  // loads the backend and the file, once a sound device is there
    void play();

private:
    QSoundEffect* effect_ = nullptr;
};

}  // namespace zuneko::ui
