#include "wordgame/boosters/BoosterBarHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Lexiweave {

BoosterBarHud::BoosterBarHud(std::shared_ptr<Tillora::IWordGameHud> inner, UIHintLayout* bar)
    : inner_(inner ? std::move(inner) : std::make_shared<Tillora::PlainWordGameHud>()), bar_(bar) {}

void BoosterBarHud::InitializeBoosterBar(Tillora::WordGame& game) {
    inner_->InitializeBoosterBar(game);
    if (UIHintLayout* bar = bar_.Get()) {
        bar->Init(game);
    }
}

} // namespace Corvella::Lexiweave
