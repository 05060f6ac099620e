#pragma once

// One reward box of a seasonal quest level row (free, season pass or rewarded video) and its tooltip.
//
// SeasonalQuestRewardItemView is the box's look: the bundle it pays (a chest when it holds more than one item), the
// lock mark (locked and not collected), the check mark (collected) and the claim bubble (neither). A press on a
// reached, uncollected box asks for the claim (`ClaimButtonClicked(allowed)`: a pass box only with the pass); any other
// press of a box that is not collected opens its tooltip in the state that tells the player what is missing (a reached
// free or video box opens none). SeasonalQuestRewardItemController is its behaviour: it hands an allowed claim to the
// quest's `CollectLevel`, which pays the box once (the goods and the claimed flag in one change of the player record),
// and passes the answer on as `RewardClaimed(paid)`. The box's flags change only through `Setup`, after the popup's
// refresh. Main thread only.

#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "player/skus/SkuBundle.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// What the quest's popup and its boxes reach of the game; the game's composition fills it.
struct SeasonalQuestPopupServices {
    std::shared_ptr<SeasonalQuestFeature> Feature;
    // The bundle of the id after the catalog's transforms; none when the game has no such bundle.
    std::function<std::optional<SkuBundle>(std::int32_t)> FindBundle;
    // The store's Pass page has an option for the player's segments.
    std::function<bool()> HasPassOffer;
    // The localized text of a time left.
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Raises a placement ("SeasonalQuestClosed").
    std::function<void(const std::string&)> RaisePlacement;
    // Loads a picture of the quest under an image id: the loaded picture's handle, or none when it did not load.
    // Without it the address is used as it is.
    std::function<std::optional<std::string>(const std::string& imageId, const std::string& address)> LoadPicture;
    // The season pass's purchase (its popup "bramwells_pass" with the event data), checked for a connection and the
    // store by the caller.
    std::function<void()> ShowPassPopup;

    static SeasonalQuestPopupServices& Current();
    static bool IsPassActive();
    static bool IsFeatureEnabled();
    // The pass's purchase as the pass button and the tooltip's activate buttons start it: offline the no-internet
    // purchase popup, before the store (or the pass feature) is ready the store-not-initialized popup ("Slow
    // connection"), otherwise the store source "bramwells_pass" and the pass popup.
    static void BuyPass();
};

enum class SeasonalQuestTooltipState : std::int32_t {
    item_collect_more_to_unlock = 0,
    item_get_pass_to_unlock = 1,
    item_collect_more_get_pass_to_unlock = 2,
    chest_get_pass = 3,
    chest_collect_more_activate_pass_to_unlock = 4,
    chest_collect_more_to_unlock = 5,
};

class SeasonalQuestItemTooltipView : public Engine::Behaviour {
public:
    static constexpr std::size_t StateCount = 6;

    SeasonalQuestItemTooltipView() = default;
    SeasonalQuestItemTooltipView(const SeasonalQuestItemTooltipView& other);

    // The tooltip's own window, shown without auto-close.
    Engine::ObjectPtr<Engine::GameObject> _prizeTooltip;
    // The state objects, by `SeasonalQuestTooltipState`.
    std::array<Engine::ObjectPtr<Engine::GameObject>, StateCount> tooltipStates;
    std::vector<Engine::ObjectPtr<Engine::UI::Button>> _activatePassButtons;
    // The chest's contents, one line per item.
    Engine::ObjectPtr<Engine::UI::TextLabel> _skuGrid;

    void Initialize();
    void Deinitialize();
    void SetState(SeasonalQuestTooltipState state);
    void SetBundleItem(const SkuBundle& bundle);
    void HideTooltip();
    // The button that closes the tooltip from anywhere on the popup (the popup's).
    void SetGlobalCloseTooltipButton(Engine::UI::Button* button) { globalCloseButton_.Reset(button); }
    Engine::UI::Button* GlobalCloseTooltipButton() const { return globalCloseButton_.Get(); }
    void OnPassButtonAtivatePressed();

    std::optional<SeasonalQuestTooltipState> ShownState() const;
    bool IsShown() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override { Deinitialize(); }

private:
    Engine::ObjectPtr<Engine::UI::Button> globalCloseButton_;
    std::vector<EventSubscription> activate_;
    std::vector<const Engine::UI::Button*> bound_;
};

class SeasonalQuestRewardItemView : public Engine::Behaviour {
public:
    SeasonalQuestRewardItemView() = default;
    SeasonalQuestRewardItemView(const SeasonalQuestRewardItemView& other);

    Engine::ObjectPtr<Engine::GameObject> _checkMark;
    Engine::ObjectPtr<Engine::GameObject> _lockMark;
    Engine::ObjectPtr<Engine::GameObject> _claimBubble;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    // Played when the box was paid.
    Engine::ObjectPtr<Engine::GameObject> _claimEffect;
    Engine::ObjectPtr<Engine::UI::Image> _chestImage;
    std::string _defaultChestSprite;
    // The single item's look: its amount and name.
    Engine::ObjectPtr<Engine::UI::TextLabel> _skuItemView;
    // The chest's contents.
    Engine::ObjectPtr<Engine::UI::TextLabel> _chestGrid;
    Engine::ObjectPtr<SeasonalQuestItemTooltipView> _tooltipView;

    void Setup(std::int32_t bundleID, bool locked, bool collected, SeasonalQuestLevelRewardType rewardType,
               bool reached);
    void OnClaimButtonClick();
    void PlaySingleCollectedEffect();
    void UpdateTooltipBundle();

    bool Locked() const noexcept { return locked_; }
    bool Reached() const noexcept { return reached_; }
    bool Collected() const noexcept { return collected_; }
    bool IsBundleItem() const noexcept { return isBundleItem_; }
    SeasonalQuestLevelRewardType RewardType() const noexcept { return rewardType_; }
    const std::shared_ptr<const SkuBundle>& BoxBundle() const noexcept { return boxBundle_; }
    // The box's contents as the player reads them ("50 Coins", "Chest: 100 Coins, 1 Hammer").
    std::string ContentText() const;

    Event<bool>& ClaimButtonClicked() noexcept { return claimButtonClicked_; }
    Event<SeasonalQuestItemTooltipView*>& TooltipOpened() noexcept { return tooltipOpened_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool locked_ = true;
    bool reached_ = false;
    bool collected_ = false;
    bool isBundleItem_ = false;
    SeasonalQuestLevelRewardType rewardType_ = SeasonalQuestLevelRewardType::Free;
    std::shared_ptr<const SkuBundle> boxBundle_;
    Event<bool> claimButtonClicked_;
    Event<SeasonalQuestItemTooltipView*> tooltipOpened_;
    EventSubscription click_;
};

class SeasonalQuestRewardItemController : public Engine::Behaviour {
public:
    SeasonalQuestRewardItemController() = default;
    SeasonalQuestRewardItemController(const SeasonalQuestRewardItemController& other);

    Engine::ObjectPtr<SeasonalQuestRewardItemView> view;

    void Setup(SeasonalQuestLevelRewardType rewardType, std::int32_t level);
    // The view's claim request: the quest's CollectLevel when allowed, `RewardClaimed(false)` at once otherwise.
    void ClaimReward(bool claimed);
    // The quest's answer: the collected effect when paid, then `RewardClaimed(paid)`.
    void RewardCollected(bool claimed);

    SeasonalQuestLevelRewardType RewardType() const noexcept { return rewardType_; }
    std::int32_t LevelId() const noexcept { return levelId_; }
    Event<bool>& RewardClaimed() noexcept { return rewardClaimed_; }
    Event<SeasonalQuestItemTooltipView*>& TooltipOpened() noexcept { return tooltipOpened_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Bind();

    SeasonalQuestLevelRewardType rewardType_ = SeasonalQuestLevelRewardType::Free;
    std::int32_t levelId_ = -1;
    Event<bool> rewardClaimed_;
    Event<SeasonalQuestItemTooltipView*> tooltipOpened_;
    EventSubscription viewClaim_;
    EventSubscription viewTooltip_;
    const SeasonalQuestRewardItemView* boundView_ = nullptr;
};

} // namespace Corvella::Tillora::Presentation
