/*
 * Forwards the game-started call to the wrapped HUD and then to the controller, in that order, so
 * the boosters start on a HUD that has already reacted.
 */
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Lexiweave {

PreGameBoostersHud::PreGameBoostersHud(std::shared_ptr<Tillora::IWordGameHud> inner,
                                       std::shared_ptr<PreGameBoosterController> controller)
    : ForwardingWordGameHud(std::move(inner)), controller_(std::move(controller)) {}

void PreGameBoostersHud::OnPreGameBoostersGameStarted() {
    Inner().OnPreGameBoostersGameStarted();
    // Without a controller the call is only forwarded.
    if (controller_) {
        controller_->GameStartedHandler();
    }
}

} // namespace Corvella::Lexiweave
