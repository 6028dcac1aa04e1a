// Placeholder until the ranking file code lands.
#include "Rankings.h"

namespace zuneko::storage {

std::filesystem::path rankingFile(char levelDigit, const std::filesystem::path& dir) {
    return dir / (std::string("zuneko") + levelDigit + ".ini");
}
RankTable loadRanking(char, const std::filesystem::path&) { return {}; }
int rankPlace(char, std::int64_t, const std::filesystem::path&) { return 0; }
NameEntryResult enterName(char, const std::string&, std::int64_t, std::int64_t, const std::filesystem::path&) {
    return {};
}

}  // namespace zuneko::storage
