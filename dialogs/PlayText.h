#pragma once
#include <QString>
#include <string>

namespace zuneko::dialogs {

// A caption of play/ (Qt-free, Japanese) in the player's language.
QString playText(const char* text);
// A text of the name entry's messages (play/EntryMessage) in the player's language.
std::string entryText(const char* text);

}  // namespace zuneko::dialogs
