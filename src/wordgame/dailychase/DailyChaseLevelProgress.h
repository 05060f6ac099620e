#pragma once

// The chase level's progress bar: a slider filled as bees are collected, the campaign's milestones placed along
// it (a single reward shows its SKU and amount, a larger one a chest whose press shows a tooltip of its reward),
// each claimed once the bar passes it, the
// bees flying from their cells onto the bar, and the coin piles of the free-bee bonus. The controller keeps an
// update or a free-bee unlock that arrives before its view and applies it, once, when the view is set. A text
// screen reads the bar as one line: the count, then each milestone's share and reward, "✓" once claimed
// ("Bees 4/7 · 50% 50 coins ✓ · 100% 150 coins"). Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// A milestone as the bar shows it: its share of the level's items in percent and what it pays.
struct DailyChaseBarMilestone {
    std::int32_t percentage = 0;
    std::vector<SkuItem> reward;
};

// One milestone's icon: the SKU and amount (or a chest), grey until claimed, then white with its check mark, which
// scales in (0.33 s after 0.2 s) and fades in to opaque (0.33 s) when the icon turns claimed.
class DailyChaseProgressItemView : public Engine::Behaviour {
public:
    static constexpr float CheckDelaySeconds = 0.2f;
    static constexpr float CheckSeconds = 0.33f;

    Engine::ObjectPtr<Engine::UI::Image> icon;
    Engine::ObjectPtr<Engine::UI::TextLabel> amount;
    Engine::ObjectPtr<Engine::GameObject> vSign;
    Engine::Color defaultColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color claimedColor{1, 1, 1, 1};

    void SetFromSku(SkuItem sku);
    void ClaimedState(bool claimed);
    bool IsClaimed() const noexcept { return claimed_; }
    bool IsChest() const noexcept { return chest_; }
    const std::optional<SkuItem>& Sku() const noexcept { return sku_; }

protected:
    void Update() override;

private:
    friend class DailyChaseLevelProgressView;
    void ApplyCheckFade(float share);

    std::optional<SkuItem> sku_;
    bool chest_ = false;
    bool claimed_ = false;
    // Seconds since the check mark began to show; none once it is shown (or hidden).
    std::optional<float> checkShown_;
};

class DailyChaseLevelProgressView : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    // How long the bar takes to move to a new value, and how long a collected bee flies to the bar.
    static constexpr float FillSeconds = 1.0f;
    static constexpr float FlySeconds = 0.6f;
    static constexpr float CoinPileInterval = 0.2f;

    // Makes the bar (fill area, slider, milestones row, landing point, fly pool of two) under `parent`.
    static DailyChaseLevelProgressView* Create(Engine::GameObject& parent);

    // Icons for the milestones, in order, at their share of the fill area's width.
    void PlaceMilestones(const std::vector<DailyChaseBarMilestone>& milestones);
    // The slider set to current of 0..max, then moved to `to` in 1 s after `delay`; then every milestone at or
    // below to / max is claimed and every other one not.
    void SetupProgressStateAnimated(std::int32_t max, std::int32_t current, std::int32_t to, float delay);
    // The slider set to current of 0..max at once (a move under way is dropped) and every milestone at or below
    // current / max claimed, every other one not (`completed` is not read). The level's flow does not use it.
    void SetupProgressStateInstantly(std::int32_t max, std::int32_t current, bool completed);
    // A bee flies from `start` to the bar's landing point (an idle fly item, or a new one when none is idle);
    // the bar plays its hit on arrival (its animator's state "hit", after "idle") and the item goes back to the
    // pool.
    void FlyItem(Engine::Transform* start);
    // A coin pile under every milestone, each shown 0.2 s after the one before.
    void InitAndShowFreeBeeCoinPiles();
    // The chest's tooltip: moved over the chest and listing its reward, one item a line; it stays until it is
    // pressed (or another chest's replaces it).
    void ShowChestTooltip(Engine::GameObject& chest, const std::vector<SkuItem>& reward);
    bool IsChestTooltipShown() const;
    std::string ChestTooltipText() const;
    Engine::GameObject* ChestTooltip() const { return chestTooltip_.Get(); }

    float SliderValue() const;
    float SliderMax() const;
    // "Bees 3/7": the bar's value (rounded) over its maximum.
    static constexpr const char* CountPrefix = "Bees ";
    std::string CountText() const;
    // The bar as a player reads it: the count, then " · " and each milestone as "<share>% <reward>" (a chest's
    // items joined by ", "), " ✓" after a claimed one.
    std::string BarText() const;
    std::vector<std::string> PresentText() const override;
    std::optional<std::uint64_t> PresentTextMark() const override;
    // The filled share of the bar's width, 0 to 1.
    float FilledShare() const { return filledRect_ ? filledRect_->AnchorMax().x : 0; }
    std::size_t IconCount() const noexcept { return icons_.size(); }
    DailyChaseProgressItemView* Icon(std::size_t index) const { return icons_.at(index).view.Get(); }
    // The icon's place on the bar, 0 to 1.
    float IconPosition(std::size_t index) const { return icons_.at(index).position; }
    std::int32_t Hits() const noexcept { return hits_; }
    const Engine::Animator& MainAnimator() const { return mainAnimator_->GetAnimator(); }
    std::size_t FlyItemCount() const noexcept { return flyItems_.size(); }
    std::size_t IdleFlyItems() const noexcept { return idle_.size(); }
    std::size_t CoinPilesShown() const;
    Engine::Transform* EndFlyPos() const { return endFlyPos_.Get(); }

protected:
    void Update() override;

private:
    // Every milestone at or below the share `reached` (0 to 1) claimed, every other one not.
    void ClaimUpTo(float reached);

    struct PlacedIcon {
        Engine::ObjectPtr<DailyChaseProgressItemView> view;
        float position = 0;
        // "50% 50 coins": the milestone's share and what it pays, as the bar's text shows it.
        std::string text;
    };
    Engine::GameObject* MakeFlyItem();
    // The fill's width follows the slider's share.
    void ShowFilled();
    void ReturnToPool(Engine::GameObject* item);

    Engine::ObjectPtr<Engine::UI::Slider> slider_;
    Engine::ObjectPtr<Engine::UI::RectTransform> fillArea_;
    Engine::ObjectPtr<Engine::UI::RectTransform> filledRect_;
    Engine::ObjectPtr<Engine::UI::TextLabel> count_;
    Engine::ObjectPtr<Engine::GameObject> chestTooltip_;
    Engine::ObjectPtr<Engine::UI::TextLabel> chestTooltipText_;
    Engine::ObjectPtr<Engine::GameObject> skusContainer_;
    Engine::ObjectPtr<Engine::GameObject> coinPileContainer_;
    Engine::ObjectPtr<Engine::Transform> endFlyPos_;
    Engine::ObjectPtr<Engine::GameObject> flyPoolRoot_;
    std::vector<PlacedIcon> icons_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> flyItems_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> idle_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> coinPiles_;
    std::int32_t hits_ = 0;
    Engine::ObjectPtr<Engine::AnimatorComponent> mainAnimator_;
    // The running fill: from, to, max, the wait before it and the time moved so far.
    struct Fill {
        float from = 0;
        float to = 0;
        float max = 1;
        float wait = 0;
        float moved = 0;
    };
    std::optional<Fill> fill_;
};

class DailyChaseLevelProgressController {
public:
    // The milestones, placed now when the view is there, else when it is set.
    void InitProgressBar(std::vector<DailyChaseBarMilestone> milestones);
    // The view arrived: a waiting update is applied and cleared, the milestones placed, a waiting free-bee
    // unlock applied and cleared.
    void SetView(DailyChaseLevelProgressView* view);
    DailyChaseLevelProgressView* View() const { return view_.Get(); }

    // With the view the bar animates (the last-milestone flag is not used); without, the values wait, the
    // last ones replacing any earlier.
    void UpdateProgress(std::int32_t max, std::int32_t current, std::int32_t to, bool lastMilestone, float delay);
    void ShowItemToProgressBarAnimation(Engine::Transform* start);
    void UnlockAdditionalReward();

    bool HasPendingState() const noexcept { return pendingState_.has_value(); }
    bool HasPendingFreeBeesUnlock() const noexcept { return pendingFreeBeesUnlock_; }

private:
    struct State {
        std::int32_t max = 0;
        std::int32_t current = 0;
        std::int32_t to = 0;
        bool lastMilestone = false;
        float delay = 0;
    };
    Engine::ObjectPtr<DailyChaseLevelProgressView> view_;
    std::vector<DailyChaseBarMilestone> milestones_;
    std::optional<State> pendingState_;
    bool pendingFreeBeesUnlock_ = false;
};

} // namespace Corvella::Tillora::Presentation
