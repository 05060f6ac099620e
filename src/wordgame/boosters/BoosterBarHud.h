#pragma once

// The level screen's HUD with the booster bar: the bar is wired to the screen when the screen asks for its
// booster bar; everything else goes to the HUD it wraps.

#include "wordgame/boosters/UIHintLayout.h"

#include "wordgame/game/IWordGameHud.h"

#include <memory>

namespace Corvella::Lexiweave {

class BoosterBarHud final : public Tillora::IWordGameHud {
public:
    // `inner` may be null: a HUD that shows nothing.
    BoosterBarHud(std::shared_ptr<Tillora::IWordGameHud> inner, UIHintLayout* bar);

    bool HasHud() const override { return inner_->HasHud(); }
    void ShowHud() override { inner_->ShowHud(); }
    void HideHud() override { inner_->HideHud(); }
    void InitializeBoosterBar(Tillora::WordGame& game) override;
    void OnPreGameBoostersGameStarted() override { inner_->OnPreGameBoostersGameStarted(); }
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
    Engine::ObjectPtr<UIHintLayout> bar_;
};

} // namespace Corvella::Lexiweave
