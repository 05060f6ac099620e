#pragma once

// The level screen's HUD with the pre-game boosters: when the board is ready (after the level-started event
// and the plugins' board set-up) the HUD it wraps is told first, then the controller starts the picked boosters.
// Everything else goes to the wrapped HUD.

#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "wordgame/game/IWordGameHud.h"

#include <memory>

namespace Corvella::Lexiweave {

class PreGameBoostersHud final : public Tillora::IWordGameHud {
public:
    // `inner` may be null: a HUD that shows nothing. `controller` may be null: no pre-game boosters.
    PreGameBoostersHud(std::shared_ptr<Tillora::IWordGameHud> inner,
                       std::shared_ptr<PreGameBoosterController> controller);

    bool HasHud() const override { return inner_->HasHud(); }
    void ShowHud() override { inner_->ShowHud(); }
    void HideHud() override { inner_->HideHud(); }
    void InitializeBoosterBar(Tillora::WordGame& game) override { inner_->InitializeBoosterBar(game); }
    void OnPreGameBoostersGameStarted() override;
    void OnValidWordEntered() override { inner_->OnValidWordEntered(); }
    void OnInvalidWordEntered() override { inner_->OnInvalidWordEntered(); }
    void RunFlyingGift() override { inner_->RunFlyingGift(); }
    bool ShowExcellentWord(const std::string& congratulation) override {
        return inner_->ShowExcellentWord(congratulation);
    }
    void CompleteLevelSkip() override { inner_->CompleteLevelSkip(); }
    void AddWeeklyBonusItem(const Tillora::SkuItem& item) override { inner_->AddWeeklyBonusItem(item); }

private:
    std::shared_ptr<Tillora::IWordGameHud> inner_;
    std::shared_ptr<PreGameBoosterController> controller_;
};

} // namespace Corvella::Lexiweave
