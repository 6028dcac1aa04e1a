#pragma once
#include <functional>
#include <string>

#include "Rankings.h"

namespace zuneko::play {

// Puts a text of the game's (UTF-8, Japanese, the source text) into the
// player's language; the window gives one of Qt's, the driver none.
using TextTranslator = std::function<std::string(const char* text)>;

// What the player is told when a name entry recorded nothing (UTF-8): the
// name's problem, or that the table could not be read or saved, naming the
// file in full and saying why. Empty for an entry that was recorded. Each
// text of its own goes through `translate` when there is one.
std::string entryMessage(const storage::NameEntryResult& result, const TextTranslator& translate = {});

// The texts entryMessage is made of, for the window's translations: every one
// that it may pass to `translate`.
extern const char* const kEntryMessageTexts[];
extern const int kEntryMessageTextCount;

}  // namespace zuneko::play
