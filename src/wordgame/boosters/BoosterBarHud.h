#pragma once

// The level screen's HUD with the booster bar: the bar is wired to the screen when the screen asks for its
// booster bar; everything else goes to the HUD it wraps.

#include "wordgame/boosters/UIHintLayout.h"

#include "wordgame/game/ForwardingWordGameHud.h"

#include <memory>

namespace Corvella::Lexiweave {

class BoosterBarHud final : public Tillora::ForwardingWordGameHud {
public:
    // `inner` may be null: a HUD that shows nothing.
    BoosterBarHud(std::shared_ptr<Tillora::IWordGameHud> inner, UIHintLayout* bar);

    void InitializeBoosterBar(Tillora::WordGame& game) override;

private:
    Engine::ObjectPtr<UIHintLayout> bar_;
};

} // namespace Corvella::Lexiweave
