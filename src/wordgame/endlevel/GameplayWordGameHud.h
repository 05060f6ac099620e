#pragma once

// The level screen's HUD as the word game sees it: showing and hiding go to the gameplay HUD, a skipped level
// end puts its moves panel away, and a praise plays on the word-praise view; everything else goes to the HUD it
// wraps. A view that is gone (or was never given) leaves its calls to the wrapped HUD.

#include "wordgame/endlevel/ExcellentWordView.h"
#include "wordgame/endlevel/UIGameplayHUD.h"

#include "wordgame/game/ForwardingWordGameHud.h"

#include "platform/engine/Object.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class GameplayWordGameHud final : public ForwardingWordGameHud {
public:
    // `inner` may be null: a HUD that shows nothing.
    GameplayWordGameHud(std::shared_ptr<IWordGameHud> inner, UIGameplayHUD* hud, ExcellentWordView* praise);

    // The views, once the level screen that holds them is built.
    void SetViews(UIGameplayHUD* hud, ExcellentWordView* praise) {
        hud_.Reset(hud);
        praise_.Reset(praise);
    }

    bool HasHud() const override { return hud_ || Inner().HasHud(); }
    void ShowHud() override;
    void HideHud() override;
    bool ShowExcellentWord(const std::string& congratulation) override;
    void CompleteLevelSkip() override;

private:
    Engine::ObjectPtr<UIGameplayHUD> hud_;
    Engine::ObjectPtr<ExcellentWordView> praise_;
};

} // namespace Corvella::Tillora::Presentation
