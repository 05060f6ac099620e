#include "wordgame/endlevel/GameplayWordGameHud.h"

#include "wordgame/game/WordGameStandIns.h"

namespace Corvella::Tillora::Presentation {

GameplayWordGameHud::GameplayWordGameHud(std::shared_ptr<IWordGameHud> inner, UIGameplayHUD* hud,
                                         ExcellentWordView* praise)
    : inner_(inner ? std::move(inner) : std::make_shared<PlainWordGameHud>()), hud_(hud), praise_(praise) {}

void GameplayWordGameHud::ShowHud() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->ShowHUD();
        return;
    }
    inner_->ShowHud();
}

void GameplayWordGameHud::HideHud() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->HideHUD();
        return;
    }
    inner_->HideHud();
}

bool GameplayWordGameHud::ShowExcellentWord(const std::string& congratulation) {
    ExcellentWordView* praise = praise_.Get();
    if (praise == nullptr) {
        return inner_->ShowExcellentWord(congratulation);
    }
    praise->SetEnabled(true);
    praise->OnShowing(ExcellentWordView::TypeFromName(congratulation));
    return true;
}

void GameplayWordGameHud::CompleteLevelSkip() {
    if (UIGameplayHUD* hud = hud_.Get()) {
        hud->SkipMoves();
    }
    inner_->CompleteLevelSkip();
}

} // namespace Corvella::Tillora::Presentation
