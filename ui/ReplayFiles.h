#pragma once
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "GameRecord.h"
#include "ReplayFile.h"

class QWidget;

namespace zuneko::ui {

// A replay file as the well plays it: the game's record (with the mark of a
// file for its id), its replay and the fingerprint it must end on.
struct OpenedReplay {
    history::GameRecord record;
    std::vector<std::uint8_t> replay;
    std::uint64_t fingerprint = 0;
};

// Replay files, written from a game of the history and read back: the names
// asked for in the desktop's file dialog (tests put their own chooser), and
// what goes wrong told in a message.
class ReplayFiles {
    Q_DECLARE_TR_FUNCTIONS(zuneko::ui::ReplayFiles)
public:
    // Asks for a file's name: to open (save false) or to write; "" when none.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& suggested, bool save)>;
    using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

    explicit ReplayFiles(MessageShower showMessage);

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // A game of the history written to a replay file the player names.
    void save(const history::GameRecord& record, QWidget* parent);
    // The name of a file to open, asked in the player's home folder; "" when none.
    QString chooseToOpen(QWidget* parent);
    // The file read as a replay of these rules; none, the refusal said in a
    // message, when it is not.
    std::optional<OpenedReplay> open(const QString& file, QWidget* parent);

private:
    static QString refusalText(history::ReplayRefusal refusal, const QString& why);

    MessageShower showMessage_;
    FileChooser chooseFile_;
};

}  // namespace zuneko::ui
