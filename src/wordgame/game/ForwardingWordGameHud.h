#pragma once

// A level HUD that adds to another: every call goes to the HUD it wraps unless a derived HUD takes it over
// (the booster bar, the pre-game boosters, the gameplay HUD and its praise).

#include "wordgame/game/IWordGameHud.h"
#include "wordgame/game/WordGameStandIns.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class ForwardingWordGameHud : public IWordGameHud {
public:
    bool HasHud() const override { return inner_->HasHud(); }
    void ShowHud() override { inner_->ShowHud(); }
    void HideHud() override { inner_->HideHud(); }
    void InitializeBoosterBar(WordGame& game) override { inner_->InitializeBoosterBar(game); }
    void OnPreGameBoostersGameStarted() override { inner_->OnPreGameBoostersGameStarted(); }
    void RunFlyingGift() override { inner_->RunFlyingGift(); }
    bool ShowExcellentWord(const std::string& congratulation) override {
        return inner_->ShowExcellentWord(congratulation);
    }
    void CompleteLevelSkip() override { inner_->CompleteLevelSkip(); }
    void AddWeeklyBonusItem(const SkuItem& item) override { inner_->AddWeeklyBonusItem(item); }

protected:
    // `inner` may be null: a HUD that shows nothing.
    explicit ForwardingWordGameHud(std::shared_ptr<IWordGameHud> inner)
        : inner_(inner ? std::move(inner) : std::make_shared<PlainWordGameHud>()) {}

    IWordGameHud& Inner() const noexcept { return *inner_; }

private:
    std::shared_ptr<IWordGameHud> inner_;
};

} // namespace Corvella::Tillora
