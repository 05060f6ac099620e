#pragma once

// The brilliance counter in the lobby's top bar: "Brilliance N". While the lobby shows, the counter follows the
// running campaign's balance, unless a won level holds it at what the player last saw; then, after a wait, it
// plays the catch-up: "x10" flies to the counter (1 s) with its trail, the counter counts up to the new balance in
// 1 s as the fly, its trail hidden, shrinks away (0.34 s), reacting once it passes 0.8 of the new balance; 2.4 s after
// the start the hold ends. Without a running campaign, or below 1 point, it is hidden.
//
// The counter's place in the top bar is 180 high while a campaign runs, 146 without one; in the seasonal room the
// counter fades out (0.2 s) and fades back in outside it.
//
// A farm task completed, or a farm choice made (not a re-choice), while the counter is enabled pays the running
// campaign's task or choice points (an expensive choice's beyond the second choice) with the message's funnel, and
// ends a won level's hold.
//
// With a fly target, each brilliance reward item reaching it (a reward presentation's fly) counts the counter up by
// its amount to the balance in 1 s, at once, and the counter takes that balance (a won level's hold ends).
//
// A press of the counter: offline, the "no internet" popup and nothing else; online, "icon_clicked" (source the game
// mode, trigger "icon_clicked", type the feature's tag) and the leaderboard of brilliance points with that funnel.
// While the game has no such leaderboard the press is logged and opens nothing.
//
// Main thread only; the controller runs on the engine's frames.

#include "events/brilliance/BrilliancePresentation.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/IMessenger.h"
#include "player/tools/ProductMessages.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class BrillianceLobbyProgressView : public Engine::Behaviour {
public:
    static constexpr const char* Prefix = "Brilliance ";

    BrillianceLobbyProgressView() = default;
    BrillianceLobbyProgressView(const BrillianceLobbyProgressView& other) = default;

    static constexpr const char* FlyPrefix = "x";
    static constexpr float ReactSeconds = 0.34f;
    static constexpr float ReactScale = 1.1f;

    // The counter's frame and label; hidden together.
    Engine::ObjectPtr<Engine::GameObject> _content;
    Engine::ObjectPtr<Engine::UI::TextLabel> _value;
    // The catch-up's flying value ("x10") and the trail shown with it while it flies; any may be missing.
    Engine::ObjectPtr<Engine::GameObject> _fly;
    Engine::ObjectPtr<Engine::UI::TextLabel> _flyValue;
    Engine::ObjectPtr<Engine::GameObject> _trail;
    // The counter's place in the top bar (its height follows the feature) and the group it fades with; either may be
    // missing.
    Engine::ObjectPtr<Engine::UI::RectTransform> _progressRect;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _fadeCanvasGroup;
    // Where the brilliance items of a reward fly to; may be missing (no count on arrival).
    Engine::ObjectPtr<SKUFlyTargetUI> _skuFlyTarget;
    // The counter's press; may be missing (never clicked).
    Engine::ObjectPtr<Engine::UI::Button> _button;
    // The view's own animator, taken from its object as it wakes (may be missing): "react" on each press.
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    static constexpr const char* ReactState = "react";

    SKUFlyTargetUI* SkuFlyTarget() const { return _skuFlyTarget.Get(); }
    // Raised on each press of the button while the view is enabled.
    Event<>& Clicked() noexcept { return clicked_; }

    // Hidden below 1.
    void Show(std::int32_t balance);
    void Hide();
    std::optional<std::int32_t> Shown() const noexcept { return shown_; }
    // The flying value shown ("x<value>") at that scale, or hidden with none.
    void ShowFly(std::optional<std::int32_t> value, float scale = 1.0f);
    bool IsFlyShown() const;
    void ShowTrail(bool shown);
    bool IsTrailShown() const;
    // The counter's reaction: a punch of its frame for 0.34 s.
    void React();
    std::int32_t Reactions() const noexcept { return reactions_; }
    void AdvanceReaction(float seconds);
    // The place's height for a running feature or none (width kept).
    void AlignLayoutSpaces(bool featureViewEnabled);
    // One frame of the fade towards hidden (true) or shown, 0.2 s from end to end.
    void Fade(bool out, float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<std::int32_t> shown_;
    std::int32_t reactions_ = 0;
    float reactLeft_ = 0;
    Event<> clicked_;
    EventSubscription press_;
};

struct BrillianceLobbyProgressServices {
    std::shared_ptr<BrillianceLobbyCounter> Counter;
    // The running campaign; null while none runs.
    std::function<BrilliancePointsCampaign*()> Campaign;
    // The lobby is what the player sees (not a level, nor the way to one).
    std::function<bool()> IsLobbyShown;
    // The seasonal room shows: the counter fades out.
    std::function<bool()> IsSeasonRoom;
    // Where the farm's task and choice messages come; none: no task or choice points.
    std::shared_ptr<IMessenger> Messenger;
    // The device is online (none: it is), and the "no internet" popup.
    std::function<bool()> IsInternetReachable;
    std::function<void()> ShowNoInternet;
    // The game mode's id, the source of a press's funnel.
    std::function<std::string()> GameModeId;
    // "icon_clicked" with the press's funnel, through the event manager.
    std::function<void(const std::shared_ptr<const Funnel>&)> SendIconClicked;
    // Opens the leaderboard of brilliance points with the press's funnel; none while the game has none.
    std::function<void(const std::shared_ptr<const Funnel>&)> OpenLeaderboard;
    std::shared_ptr<Logging::ILogger> Logger;
};

class BrillianceLobbyProgressController : public Engine::Behaviour,
                                          public IRecipient<VistaraTaskCompletedMessage>,
                                          public IRecipient<VistaraChoiceSelectedMessage> {
public:
    // From the catch-up's start to the end of the hold; the fly, then the count after it.
    static constexpr float CatchUpWaitSeconds = 2.4f;
    static constexpr float FlySeconds = 1.0f;
    static constexpr float CountSeconds = 1.0f;
    static constexpr float ShrinkSeconds = 0.34f;
    // The counter reacts once the count passes this share of the new balance.
    static constexpr float ReactShare = 0.8f;
    static constexpr float RewardCountSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.2f;

    explicit BrillianceLobbyProgressController(std::shared_ptr<const BrillianceLobbyProgressServices> services)
        : services_(std::move(services)) {}
    // A clone listens to its own view's fly target once enabled.
    BrillianceLobbyProgressController(const BrillianceLobbyProgressController& other)
        : Engine::Behaviour(other), _view(other._view), services_(other.services_), catchUp_(other.catchUp_),
          fly_(other.fly_), count_(other.count_), end_(other.end_), elapsed_(other.elapsed_), reacted_(other.reacted_) {
    }

    Engine::ObjectPtr<BrillianceLobbyProgressView> _view;

    // One frame of that length.
    void Advance(float seconds);
    bool IsCatchingUp() const noexcept { return catchUp_.has_value(); }
    // An item reached the view's fly target: a brilliance one counts up to the balance.
    void OnRewardArrived(const SkuItem& item);
    static constexpr const char* IconClickedTrigger = "icon_clicked";
    // The view was pressed: the leaderboard behind the counter.
    void OnClicked();
    // A choice beyond the second pays the expensive choice's points.
    static constexpr std::int32_t LastCheapChoiceOrdinal = 2;
    void Receive(VistaraTaskCompletedMessage& message) override;
    void Receive(VistaraChoiceSelectedMessage& message) override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // A fly of `fly` seconds (none: 0), the count in `count` seconds after it, the end after `end` seconds.
    void Play(const BrillianceCatchUp& catchUp, float fly, float count, float end);
    void StopPlaying();

    std::shared_ptr<const BrillianceLobbyProgressServices> services_;
    std::optional<BrillianceCatchUp> catchUp_;
    float fly_ = FlySeconds;
    float count_ = CountSeconds;
    float end_ = CatchUpWaitSeconds;
    float elapsed_ = 0;
    bool reacted_ = false;
    EventSubscription arrivals_;
    EventSubscription clicks_;
    // The messenger this controller is registered with while enabled.
    std::shared_ptr<IMessenger> registered_;
};

} // namespace Corvella::Tillora
