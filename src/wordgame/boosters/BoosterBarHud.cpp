/*
 * Lets the wrapped HUD set up its own booster bar first, then initialises the bar's layout with
 * the same game while that layout exists.
 */
#include "wordgame/boosters/BoosterBarHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Lexiweave {

BoosterBarHud::BoosterBarHud(std::shared_ptr<Tillora::IWordGameHud> inner, UIHintLayout* bar)
    : ForwardingWordGameHud(std::move(inner)), bar_(bar) {}

void BoosterBarHud::InitializeBoosterBar(Tillora::WordGame& game) {
    Inner().InitializeBoosterBar(game);
    if (UIHintLayout* bar = bar_.Get()) {
        bar->Init(game);
    }
}

} // namespace Corvella::Lexiweave
