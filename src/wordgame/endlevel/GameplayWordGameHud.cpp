/*
 * Sends HUD calls to the level screen's own views and falls back to the wrapped HUD. Showing,
 * hiding and praising use either the view or the wrapped HUD, while a level skip goes to both. The
 * view pointers are read at each call, so views that are set late or destroyed in between are
 * handled.
 */
#include "wordgame/endlevel/GameplayWordGameHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Tillora::Presentation {

GameplayWordGameHud::GameplayWordGameHud(std::shared_ptr<IWordGameHud> inner, UIGameplayHUD* hud,
                                         ExcellentWordView* praise)
    : ForwardingWordGameHud(std::move(inner)), hud_(hud), praise_(praise) {}

void GameplayWordGameHud::ShowHud() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->ShowHUD();
        return;
    }
    Inner().ShowHud();
}

void GameplayWordGameHud::HideHud() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->HideHUD();
        return;
    }
    Inner().HideHud();
}

bool GameplayWordGameHud::ShowExcellentWord(const std::string& congratulation) {
    ExcellentWordView* praise = praise_.Get();
    if (praise == nullptr) {
        return Inner().ShowExcellentWord(congratulation);
    }
    // Activated before playing, since the view's OnEnable adds the completion that later switches
    // it off.
    praise->SetEnabled(true);
    praise->OnShowing(ExcellentWordView::TypeFromName(congratulation));
    return true;
}

void GameplayWordGameHud::CompleteLevelSkip() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->SkipMoves();
    }
    // Unlike in ShowHud there is no return above: the wrapped HUD has to complete the skip too.
    Inner().CompleteLevelSkip();
}

} // namespace Corvella::Tillora::Presentation
