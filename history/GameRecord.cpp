#include "GameRecord.h"

#include <chrono>
#include <ctime>

namespace zuneko::history {

const char* endingName(Ending ending) { return ending == Ending::GameOver ? "gameover" : "cleared"; }

std::string isoLocalTime(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    ::localtime_r(&t, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // %z gives +0900; ISO 8601's extended form has +09:00.
    const std::string iso(text);
    if (iso.size() < 5) return iso;
    return iso.substr(0, iso.size() - 2) + ":" + iso.substr(iso.size() - 2);
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace zuneko::history
