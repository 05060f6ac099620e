#pragma once

// The one coin and shovel overlay that reward popups show above themselves while they pay out, so that the
// HUD's balance does not jump: the coin counter starts at an old balance and counts up by the award in step
// with the popup's flights, the shovel counter shows the shovels, and every coin or shovel award that reaches
// the inventory while the overlay is up is counted up there in 1 second. Hide snaps the coin counter to the
// real balance. Showing activates the overlay's object; hiding deactivates it once the hide effect has ended
// (at once without one). The application keeps one, above
// the popups, as a service, and presents awarded bundles on it (the game's reward presentation).
//
// Layout component "FakeBalanceOverride": paths coinsBalanceEffect, shovelsBalanceEffect (text counters),
// onShowEffect, onHideEffect (effects); all optional.

#include "ui/items/rewards/IRewardBalance.h"

#include "rewards/IRewardPresentation.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/ScreenText.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/IPopupData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class FakeBalanceOverride : public Engine::Behaviour, public Engine::UI::ITextPresentable, public IRewardPresentation {
public:
    static constexpr float AwardSeconds = 1.0f;
    static constexpr const char* LayoutFile = "fake_balance_override.json";

    class FakeBalanceInData : public Popups::IPopupData {
    public:
        std::int32_t coin_old_value = 0;
        std::int32_t coin_add_value = 0;
        // Set by callers, not shown.
        std::int32_t lives_old_value = 0;
        std::int32_t lives_add_value = 0;
        std::int32_t shovels_old_value = 0;
        std::int32_t shovels_add_value = 0;
    };

    FakeBalanceOverride() = default;
    FakeBalanceOverride(const FakeBalanceOverride& other);

    Engine::ObjectPtr<Effects::UITextCounterEffect> coinsBalanceEffect;
    Engine::ObjectPtr<Effects::UITextCounterEffect> shovelsBalanceEffect;
    Engine::ObjectPtr<Effects::BaseEffect> onShowEffect;
    Engine::ObjectPtr<Effects::BaseEffect> onHideEffect;
    // The player's balances (none: no player; the balances read as 0 and no award is followed).
    std::shared_ptr<IRewardBalance> balances;

    std::int32_t coin_current_award = 0;
    std::int32_t shovels_current_award = 0;
    std::int32_t lives_current_award = 0;

    void OnShowing(const FakeBalanceInData* inData);
    void SetBalance(const FakeBalanceInData* inData);
    void CoinSetBalance(std::int32_t oldValue, std::int32_t addValue);
    void ShovelsSetBalance(std::int32_t oldValue, std::int32_t addValue);
    void PlayCoinBalance(float delay, float duration);
    void PlayShovelsBalance(float delay, float duration);
    static void PlayBalance(Effects::UITextCounterEffect& counter, float delay, float duration);
    // Hides the overlay; a reward it presents closes with it.
    void Hide(bool cancelled);

    // Presents a bundle that is already in the inventory: its coins and shovels count up from the balances
    // before it in AwardSeconds (other items are not drawn), then the overlay hides by itself (with
    // auto-collect not before `delayBeforeAutocollect`) and `closed` is called; also when the overlay is
    // hidden or destroyed first. A reward shown while another is up closes with it, not before the earlier
    // one's time. Header and body texts are not shown.
    void ShowReward(const SkuBundle& reward, const std::string& headerText, const std::string& bodyText,
                    bool autoCollect, float delayBeforeAutocollect, std::function<void()> closed) override;
    // The presentation that reward actions hold: it forwards to the overlay while the overlay exists and
    // closes at once when it is gone.
    static std::shared_ptr<IRewardPresentation> Presentation(Engine::ObjectPtr<FakeBalanceOverride> overlay);
    bool IsPresentingReward() const noexcept { return !rewardClosed_.empty(); }

    bool IsFollowingAwards() const noexcept { return awards_.has_value(); }
    bool IsShown() const noexcept { return shown_; }

    // "Coins <shown>" and "Shovels <shown>", for the counters that are set.
    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnDestroy() override;

private:
    std::int64_t BalanceOf(SkuId sku) const { return balances ? balances->Balance(sku) : 0; }
    void LogMissingCoins() const;
    void OnItemAwarded(SkuId sku, std::int64_t amount);
    void CloseRewards();

    std::optional<EventSubscription> awards_;
    bool shown_ = false;
    // The presented rewards' close calls and the game time left before the overlay hides by itself.
    std::vector<std::function<void()>> rewardClosed_;
    float rewardSecondsLeft_ = 0;
};

} // namespace Corvella::Tillora
