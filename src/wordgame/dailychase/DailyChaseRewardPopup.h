#pragma once

// The daily chase's reward popup ("daily_chase_reward", 151), queued by the level's end when the chase paid a
// reward (already granted: the feature wrote the reward and its completed state in one change of the player
// record). It lists the reward's items on a grid sized by their count (small below 4, medium below 9, big
// otherwise): each item (a DCRewardFlyItem of the popup's fly pool, rebuilt at every showing with one item per SKU)
// is placed in its grid cell and flies there along an arc from the pool's root. The currency counters (the
// player's coins and shovels) are set as it shows, their panel hidden. It credits the piggy bank with the level's
// coins once (the chase level is credited here, not by the
// game's level-completed reaction), shows the medium-rectangle ad while it is on top (hidden while another popup
// covers it), and "Collect" takes the player back to the farm, once.
//
// Layout component "DailyChaseRewardPopup" (besides the shared popup members): paths _collectButton, _grid (the
// items' cells are made there), _buttonLayout, _currencyCountersPanel, _coinsCounter (a UITextCounterEffect),
// _shovelsCounter (a label), _piggyBankButton, _skusPoolRoot and _skusFlyPoolInstance (the fly item's template, a
// "DCRewardFlyItem" whose members name its SKU view, Sku, a "GenericUISkuItem", and its arc, FX); "clips", the
// animator's states ({name, frames, frameRate}; "out" is played as the popup hides; the popup object's own animator
// when none is named). Main thread only.

#include "wordgame/game/LevelPopupData.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "store/actions/PiggyBank2Action.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct DailyChaseRewardPopupServices {
    // The piggy bank's coins of a won level (the same rule as any won level's), with the funnel of the chase's
    // level-completed credit.
    std::function<void()> CreditPiggy;
    // The piggy button of the popup's piggy place while the end-of-level piggy button is on and a piggy exists;
    // none otherwise.
    std::function<std::shared_ptr<IPiggyBankButton>(Engine::GameObject& place)> PiggyButton;
    // The medium-rectangle ad for "LevelCompleted": shown (true) or not; hidden; shown again; its height (0
    // while unknown).
    std::function<bool()> ShowMRec;
    std::function<void()> HideMRec;
    std::function<void()> ShowMRecAgain;
    std::function<float()> MRecHeight;
    // The popup on top of the stack (none: no popup).
    std::function<std::optional<Popups::PopupID>()> TopPopup;
    // Back to the farm (the farm mode, not as the daily chase).
    std::function<void()> BackToFarm;
    // The player's coins and shovels, for the currency counters.
    std::function<std::int64_t()> Coins;
    std::function<std::int64_t()> Shovels;
};

// One reward item of the popup: its label (a labelled coloured shape stands in for the SKU's picture) and the arc
// that carries it into its grid cell.
class DCRewardFlyItem : public Engine::Behaviour {
public:
    DCRewardFlyItem() = default;
    DCRewardFlyItem(const DCRewardFlyItem&) = default;

    // The item's SKU view: its picture and "+<amount>" ("Coins +50" in the text front end).
    Engine::ObjectPtr<GenericUISkuItem> Sku;
    Engine::ObjectPtr<Effects::MoveByArcEffect> FX;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

enum class DailyChaseRewardGrid : std::int32_t { Small = 0, Medium = 1, Big = 2 };

class DailyChaseRewardPopup : public Popups::GenericPopup<DailyChaseInGameRewardInData, Popups::DummyPopupData> {
public:
    static constexpr float MRecCheckSeconds = 0.1f;
    static constexpr float MRecHeightDefault = 750;
    static constexpr float ReactionSeconds = 0.2f;

    DailyChaseRewardPopup() = default;
    DailyChaseRewardPopup(const DailyChaseRewardPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    Engine::ObjectPtr<Engine::UI::RectTransform> _grid;
    Engine::ObjectPtr<Engine::UI::RectTransform> _buttonLayout;
    Engine::ObjectPtr<Engine::GameObject> _currencyCountersPanel;
    Engine::ObjectPtr<Engine::GameObject> _piggyBankButton;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinsCounter;
    Engine::ObjectPtr<Engine::UI::TextLabel> _shovelsCounter;
    // Where the items start, the item's template, and the items made for this showing not yet placed.
    Engine::ObjectPtr<Engine::Transform> _skusPoolRoot;
    Engine::ObjectPtr<DCRewardFlyItem> _skusFlyPoolInstance;
    std::vector<Engine::ObjectPtr<DCRewardFlyItem>> _skusAvailablePool;
    float _mrecHeight = MRecHeightDefault;

    static DailyChaseRewardGrid GridFor(std::int32_t count) noexcept;

    void SetServices(std::shared_ptr<const DailyChaseRewardPopupServices> services);
    DailyChaseRewardGrid Grid() const noexcept { return grid_; }
    bool IsMRecVisible() const noexcept { return mrecVisible_; }
    // Starts the ad's height check again (each 0.1 s until the ad's rectangle has a height, which then moves the
    // buttons and the piggy's place above it); the popup's own flow starts it as the ad shows.
    void SetMRECBannerLayout();
    void OnCollect();

protected:
    void Awake() override;
    void Update() override;
    void OnShowing(std::shared_ptr<DailyChaseInGameRewardInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void UpdateEverySecond() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetUpReward(const SkuBundle& reward);
    // A new item from the template under the pool's root (none without a template or root).
    DCRewardFlyItem* MakeFlyItem();
    // An idle item of the pool, or a new one.
    DCRewardFlyItem* TakeFlyItem();

    std::shared_ptr<const DailyChaseRewardPopupServices> services_ =
        std::make_shared<const DailyChaseRewardPopupServices>();
    DailyChaseRewardGrid grid_ = DailyChaseRewardGrid::Small;
    bool mrecVisible_ = false;
    bool mrecHeightKnown_ = true;
    float untilMRecCheck_ = 0;
    bool collected_ = false;
    // Every item made for the showing (placed or idle), destroyed when the pool is rebuilt.
    std::vector<Engine::ObjectPtr<DCRewardFlyItem>> flyItems_;
    // The piggy button frozen at its last seen coins, then counting up to the credited coins.
    std::shared_ptr<IPiggyBankButton> piggy_;
    CancellationTokenSource piggyCount_;
    Task<> piggyCounted_;
};

} // namespace Corvella::Tillora::Presentation
