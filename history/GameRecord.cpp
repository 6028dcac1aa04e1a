/*
 * Gives an ending its text name, and reads the system clock as whole seconds since its epoch,
 * dropping any fraction.
 */
#include "GameRecord.h"

#include <chrono>

namespace zuneko::history {

const char* endingName(Ending ending) { return ending == Ending::GameOver ? "gameover" : "cleared"; }

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace zuneko::history
