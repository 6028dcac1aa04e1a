// The observer's view of the calls that come in from outside.
#include "Game.h"

namespace zuneko {

Game::Observed::Observed(Game& game, CoreCall call, std::int16_t code) : game_(game), outermost_(game.callDepth_ == 0) {
    ++game_.callDepth_;
    if (outermost_ && game_.observer_ != nullptr) game_.observer_->beforeCall(call, code, game_.s_, game_.w_);
}

Game::Observed::~Observed() {
    --game_.callDepth_;
    if (outermost_ && game_.observer_ != nullptr) game_.observer_->afterCall(game_.s_, game_.w_);
}

}  // namespace zuneko
