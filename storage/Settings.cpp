// Placeholder until the settings file code lands.
#include "Settings.h"

namespace zuneko::storage {

bool kiroku(const SettingsValues&, const std::filesystem::path&) { return true; }

LoadedSettings loadSettings(std::int32_t currentAnimInterval, const std::filesystem::path&) {
    LoadedSettings s;
    s.animInterval = currentAnimInterval;
    s.missing = true;
    return s;
}

}  // namespace zuneko::storage
