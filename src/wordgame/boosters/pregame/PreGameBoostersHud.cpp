#include "wordgame/boosters/pregame/PreGameBoostersHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Lexiweave {

PreGameBoostersHud::PreGameBoostersHud(std::shared_ptr<Tillora::IWordGameHud> inner,
                                       std::shared_ptr<PreGameBoosterController> controller)
    : inner_(inner ? std::move(inner) : std::make_shared<Tillora::PlainWordGameHud>()),
      controller_(std::move(controller)) {}

void PreGameBoostersHud::OnPreGameBoostersGameStarted() {
    inner_->OnPreGameBoostersGameStarted();
    if (controller_) {
        controller_->GameStartedHandler();
    }
}

} // namespace Corvella::Lexiweave
