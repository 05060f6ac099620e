#pragma once

// The lobby's collection event button: the event item's icon, the current milestone's bar, the time until the next
// pause or "Collect" while a milestone pays, the rewards waiting, the last-chance ribbon and an offline look while
// the feature is paused. Items a won level committed are not shown at once: the refresh leaves the bar alone until
// the return to the lobby (CollectionEventsAction) flies the item into the button and fills the bar milestone by
// milestone. Hidden without a running event, and for an event collected, expired, without a milestone or inside a
// pause interval. Main thread only.

#include "challenges/collections/CollectionsMessages.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "framework/common/IntProgress.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class CollectionsHelper;

// One bar fill of the progress animation: (value, max).
using CollectionEventBarStep = std::pair<std::int32_t, std::int32_t>;

class CollectionEventLobbyButtonView : public Engine::Behaviour {
public:
    // Each bar step's tween, the flight of the item, the button's and the flying item's reactions, in seconds.
    static constexpr float StepSeconds = 0.5f;
    static constexpr float FlySeconds = 0.6f;
    static constexpr float ButtonReactionSeconds = 0.66f;
    static constexpr float FlyReactionSeconds = 0.33f;

    // Scene references (any may be missing).
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    Engine::ObjectPtr<Engine::UI::Slider> _progressBar;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::GameObject> _rewardBadge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardsCount;
    Engine::ObjectPtr<Engine::GameObject> _flyObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> _flyText;
    Engine::ObjectPtr<Engine::UI::Image> _flyIcon;
    Engine::ObjectPtr<Engine::GameObject> _lastChanceBadge;
    Engine::ObjectPtr<Engine::GameObject> _offlineView;

    // The bar's position of a progress: Normalized × 0.8 + 0.1 (Normalized clamped to 0 … 1).
    static float BarValue(std::int32_t value, std::int32_t max);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The event item's picture through `images` (none: the layout's picture stays).
    void SetIconUrl(const std::string& url, const std::shared_ptr<Assets::IImageLoader>& images = nullptr);
    // The event's album collection's name.
    void SetTitle(const std::string& text);
    void SetCollectText(const std::string& text);
    void SetTimerText(const std::string& text);
    void SetOffline(bool offline);
    void SetLastChanceBadgeVisible(bool visible);
    void SetAvailableRewardsCount(std::int32_t count);
    // Stops a running animation (raising ProgressSequenceEnded), then the bar and "value/max" at once.
    void SetProgressInstantly(IntProgress progress);
    // Tweens the bar to each step in turn (0.5 s each); between two steps it jumps back to 0; after the last one
    // ProgressSequenceEnded is raised. A running animation is stopped first.
    void SetProgressAnimated(std::vector<CollectionEventBarStep> steps);
    // "+n" flies into the button; when it lands onComplete runs and the flying item hides after its reaction.
    void FlyItem(std::int32_t addedScore, std::function<void()> onComplete);
    bool IsAnimating() const noexcept { return !steps_.empty(); }
    bool IsFlying() const noexcept { return flyElapsed_ >= 0; }
    const std::string& IconUrl() const noexcept { return iconUrl_; }

    Event<>& Pressed() noexcept { return pressed_; }
    Event<>& ProgressSequenceEnded() noexcept { return sequenceEnded_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetBar(float value);
    void SetProgressText(std::int32_t value, std::int32_t max);
    void StopAnimation(bool raiseEnded);

    std::string iconUrl_;
    std::vector<CollectionEventBarStep> steps_;
    std::size_t step_ = 0;
    float stepElapsed_ = 0;
    float stepFrom_ = 0;
    bool jumpPending_ = false;
    // Seconds into the flight and its reaction; below 0: none.
    float flyElapsed_ = -1;
    bool landed_ = false;
    std::function<void()> onLanded_;
    Event<> pressed_;
    Event<> sequenceEnded_;
    EventSubscription click_;
};

struct CollectionEventLobbyButtonServices {
    std::shared_ptr<TilloraCollectionEventsFeature> Feature;
    std::shared_ptr<IMessenger> Messenger;
    // The text of a time left.
    std::function<std::string(std::chrono::seconds)> TimerText;
    // The localized "Collect" (default "Collect").
    std::function<std::string()> CollectText;
    // The placements' queues are busy: a press is ignored.
    std::function<bool()> IsBusy;
    // The no-connection popup, when the queue is idle.
    std::function<void()> ShowNoConnection;
    // The milestone rewards' popup chain; the rewards are collected before its first popup.
    std::function<void(std::shared_ptr<CollectionEventsCampaign>, FunnelPtr)> OpenMilestoneRewards;
    // The collection popup of the event's album collection.
    std::function<void(std::shared_ptr<CollectionsCampaign>, FunnelPtr)> OpenCollection;
};

class CollectionEventLobbyButtonController : public Engine::Behaviour,
                                             public IRecipient<CollectionEventsCampaignProgressChangedMessage> {
public:
    static constexpr const char* CollectTextKey = "collection.lobby_button.collect";
    static constexpr const char* CollectTextDefault = "Collect";
    static constexpr float RefreshSeconds = 1.0f;

    Engine::ObjectPtr<CollectionEventLobbyButtonView> view;

    // The bar steps from the milestone last seen to the current one: every earlier milestone full (target, target),
    // the current one (its progress, target).
    static std::vector<CollectionEventBarStep> MilestoneSteps(const CollectionEventsCampaign& campaign);

    // Subscribes to the view and the messenger (once; an empty set lets go).
    void Bind(CollectionEventLobbyButtonServices services);
    void UpdateState();
    void OnButtonPressed();
    // The committed items' animation: the item flies with the items added since last seen and the bar fills; the
    // task completes when it ended, at once when there is nothing to show or the button cannot show it.
    Task<> ShowChangedProgressAsync(CancellationToken cancellationToken = {});
    bool IsUpdatePaused() const noexcept { return pauseUpdate_; }

    void Receive(CollectionEventsCampaignProgressChangedMessage& message) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CollectionEventsCampaign> Campaign() const;
    bool CanShow() const;
    void ShowChangedProgressSequence(std::int32_t addItems, IntProgress startProgress);
    void UpdateViewProgressAnimated();
    void OnProgressSequenceEnded();
    void CompletePending();
    void Unbind();

    CollectionEventLobbyButtonServices services_;
    std::optional<TaskCompletionSource<>> pending_;
    bool pauseUpdate_ = false;
    bool iconUrlSet_ = false;
    bool ignoreEnded_ = false;
    bool registered_ = false;
    float sinceRefresh_ = 0;
    EventSubscription pressed_;
    EventSubscription ended_;
};

} // namespace Corvella::Tillora
