#pragma once

// The level rush's completion popup ("level_rush_complete_popup", 107) and its action: back in the farm, the stage
// rewards the player earned since the last one ("+150" coins: already paid by the levels, shown here), closed by
// "Collect" or by itself 3 seconds after showing. The action shows it only with unseen rewards and in the mode it
// was made for; its close clears the unseen rewards.
//
// The rewards fly to `FlyTarget`: the default position (`_skusOutPosition`) for coins and other SKUs; for a trophy
// rush the lobby icon of the running solo tournament, else of the team tournament, else the default position
// (ITournamentLobbyIcons; an icon the lobby does not show leaves the default).
//
// The rewards fly as pooled items (LevelRushRewardFlyItem), one per unit earned ("+150" coins: 150 items), from
// `_flyStartTransform` to the fly target. Showing plays the animator's "in"; coins (collected by the player) can be
// collected once "in" has played and the tap-to-claim step after it (0.4 s, then 0.33 s) is over; trophies are
// collected by themselves 0.15 s after the show. Collecting, with r half the "react" clip: item i (from 0) leaves
// after r x (i + 1); after r the value counts down to nothing over 1.5 x d (d = r x (count + 1)), "react" plays and
// the header scales out; after d "idle"; after 1.5 x d the hide sequence ("out", then `RewardSequenceEnded`, which
// hides the popup). The 3-second close cuts the flights short: whatever still flies goes back to the pool.
//
// A coin (SKU) reward shows the item's picture (`_sku`): "in" plays, the glow behind (`_background`) fades in to 0.8
// in 0.5 s, the title and its slogan pop in (0.33 s, after 0.2 s and 0.35 s) and, once "in" has played, "Tap to
// claim" pops in (0.33 s after 0.4 s) before the button can be pressed. A trophy rush shows its type's picture
// (`_customItem`) without the glow or the tap-to-claim line. Collecting pops "Tap to claim" out (0.24 s); when the
// items start to leave the glow fades out (0.5 s) and the title and slogan pop out (0.33 s, after 0.2 s and 0.6 s).
//
// Outside the farm (no flow shows it there today: the action shows it in the farm only) a trophy rush's reward
// shows as a coin reward does, with the type's picture, the tournament's total before it made ready in the header
// (`_headerRoot`, popped to 0.66 and hidden again), and a tap that flies nothing: the title and slogan pop out
// (0.33 s, the slogan after 0.2 s) and the hide sequence starts at once.
//
// Layout component "LevelRushCompletePopup" (besides the shared popup members): paths _customItemValue,
// _itemName, _collectButton, _skusOutPosition, _flyStartTransform, _skusPoolRoot, _skusFlyPoolInstance, _title,
// _titleSlogan, _tapToClaim, _background, _sku, _customItem, _headerRoot, _customHeaderItem,
// _customHeaderItemValue;
// "clips" the animator's states ({name, frames, frameRate}); "_featuresSprites" the pictures by rush type. Main
// thread only.

#include "wordgame/levelrush/LevelRushDataContainer.h"
#include "wordgame/levelrush/LevelRushLobbyState.h"
#include "wordgame/levelrush/LevelRushPopupData.h"
#include "wordgame/levelrush/LevelRushRewardFlyItem.h"

#include "framework/core/Event.h"
#include "placements/Placement.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/GameMode.h"
#include "tournaments/ITournamentLobbyIcons.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class LevelRushCompletePopupAction final : public Popups::PopupAction {
public:
    LevelRushCompletePopupAction(std::shared_ptr<LevelRushCampaign> campaign, GameMode gameModeToShow,
                                 std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel,
                                 std::shared_ptr<LevelRushLobbyState> lobby, std::function<GameMode()> currentMode);

    // Shows nothing without unseen rewards or in another mode.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    GameMode gameModeToShow_;
    std::weak_ptr<LevelRushLobbyState> lobby_;
    std::function<GameMode()> currentMode_;
};

class LevelRushCompletePopup : public Popups::GenericPopup<LevelRushPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float AutoHideSeconds = 3;
    // After "in": the tap-to-claim's delay and scale-in, then the collect button can be pressed.
    static constexpr float TapToClaimDelay = 0.4f;
    static constexpr float TapToClaimSeconds = 0.33f;
    // A trophy reward is collected without a tap this long after the show.
    static constexpr float AutoCollectSeconds = 0.15f;
    // An item is switched on this long before its arc starts, at this scale; it scales out on arrival.
    static constexpr float ItemLeadSeconds = 0.01f;
    static constexpr float ItemScale = 0.4f;
    static constexpr float ItemScaleOutSeconds = 0.24f;
    // The glow behind a coin reward: its alpha once in, and the time of each fade.
    static constexpr float BackgroundAlpha = 0.8f;
    static constexpr float BackgroundFadeSeconds = 0.5f;
    // The title's and the slogan's pops: their length, and when each starts after the show (in) or the first
    // item's leave (out).
    static constexpr float TitleSeconds = 0.33f;
    static constexpr float TitleInDelay = 0.2f;
    static constexpr float SloganInDelay = 0.35f;
    static constexpr float TitleOutDelay = 0.2f;
    static constexpr float SloganOutDelay = 0.6f;
    // The header's pop (in to this scale, and out).
    static constexpr float HeaderSeconds = 0.2f;
    static constexpr float HeaderScale = 0.66f;

    LevelRushCompletePopup() = default;
    LevelRushCompletePopup(const LevelRushCompletePopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _customItemValue;
    Engine::ObjectPtr<Engine::UI::TextLabel> _itemName;
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosition;
    Engine::ObjectPtr<Engine::Transform> _flyStartTransform;
    Engine::ObjectPtr<Engine::Transform> _skusPoolRoot;
    Engine::ObjectPtr<LevelRushRewardFlyItem> _skusFlyPoolInstance;
    Engine::ObjectPtr<Engine::Transform> _title;
    Engine::ObjectPtr<Engine::Transform> _titleSlogan;
    Engine::ObjectPtr<Engine::Transform> _tapToClaim;
    Engine::ObjectPtr<Engine::UI::Image> _background;
    // The SKU reward's picture, and the picture of another rush type's reward.
    Engine::ObjectPtr<Engine::UI::Image> _sku;
    Engine::ObjectPtr<Engine::UI::Image> _customItem;
    // The running total a reward outside the farm adds to: its picture and number.
    Engine::ObjectPtr<Engine::GameObject> _headerRoot;
    Engine::ObjectPtr<Engine::UI::Image> _customHeaderItem;
    Engine::ObjectPtr<Engine::UI::TextLabel> _customHeaderItemValue;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    // The rush types' pictures (a trophy rush's items show theirs).
    LevelRushDataContainer _dataContainer;
    // The animator's states as the layout lists them (their lengths time the flights).
    std::vector<Engine::AnimationClip> _clips;
    // The hide sequence has played ("out"): the popup hides.
    Event<> RewardSequenceEnded;

    void SetLobby(std::shared_ptr<LevelRushLobbyState> lobby) { lobby_ = std::move(lobby); }
    // None: no tournament icons (the rewards fly to the default position).
    void SetTournamentIcons(std::shared_ptr<ITournamentLobbyIcons> icons) { icons_ = std::move(icons); }
    // The game's mode (none: the farm).
    void SetCurrentMode(std::function<GameMode()> currentMode) { currentMode_ = std::move(currentMode); }
    // The reward shows as in a level (outside the farm): collecting flies nothing.
    bool SkipsCollect() const noexcept { return skipCollect_; }
    std::int64_t HeaderCount() const noexcept { return headerCount_; }
    // Where the rewards shown last fly to; none before a show or without a default position.
    Engine::Transform* FlyTarget() const { return flyTarget_.Get(); }
    void OnCollect();
    void Advance(float seconds);
    // The items made for the flights (flying or idle), and those idle in the pool.
    const std::vector<Engine::ObjectPtr<LevelRushRewardFlyItem>>& PoolItems() const noexcept { return poolItems_; }
    std::size_t IdleItems() const noexcept { return trailPool_.size(); }
    // Half the "react" clip: the step between two items leaving.
    float ItemStep() const;
    float ClipSeconds(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PlayState(const std::string& state);
    void FadeBackground(float alpha);
    // The reward's picture: the item's for a SKU rush, the type's otherwise.
    void ShowPicture(bool sku, const std::string& sprite);
    // Runs `step` on this popup after `seconds` of game time, unless the show ends first.
    void Later(float seconds, std::function<void(LevelRushCompletePopup&)> step);
    void FillPool(std::int32_t count);
    void Flights();
    void FlyOne(float delay);
    void ShowCount(float value);
    void PrepareHeader(std::int64_t current);
    void HideSequence();
    void EndFlights();

    std::weak_ptr<LevelRushLobbyState> lobby_;
    std::shared_ptr<ITournamentLobbyIcons> icons_;
    Engine::ObjectPtr<Engine::Transform> flyTarget_;
    std::optional<float> autoHide_;
    std::vector<Engine::ObjectPtr<LevelRushRewardFlyItem>> poolItems_;
    std::deque<Engine::ObjectPtr<LevelRushRewardFlyItem>> trailPool_;
    std::vector<Engine::Tween> timers_;
    // What this show flies: how many items, each with this picture and number.
    std::int32_t count_ = 0;
    std::string itemSprite_;
    std::int64_t itemValue_ = 0;
    bool collected_ = false;
    bool skipCollect_ = false;
    std::int64_t headerCount_ = 0;
    std::function<GameMode()> currentMode_;
    bool sequenceEnded_ = false;
    float countShown_ = 0;
    EventSubscription sequenceEnd_;
};

} // namespace Corvella::Tillora::Presentation
