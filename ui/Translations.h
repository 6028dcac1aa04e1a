#pragma once
#include <QString>
#include <string>

#include "Options.h"

namespace zuneko::ui {

// Puts the program's texts in the chosen language: for English the
// program's own translation (built into it from translations/zuneko_en.ts),
// for Japanese, the source text, Qt's own Japanese for the texts of Qt's
// (standard buttons, the edit boxes' menus). Called once, before the first
// window is made; false when a translation could not be loaded (said on
// standard error; the texts then stay as they are).
bool installTranslations(options::Language language);

}  // namespace zuneko::ui
