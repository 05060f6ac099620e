/*
 * Draws a campaign as a lobby button and animates newly committed items into it. The controller
 * reads the campaign on a timer and pushes its state into the view; the view answers with two
 * events, a press and the end of a bar animation. For new items the controller rewinds the bar to
 * the progress last seen, lets the item fly, fills the bar when it lands, and completes the
 * caller's task when the bar sequence ends. Until then pauseUpdate_ keeps the timed refresh from
 * drawing the final progress too early.
 */
#include "challenges/collections/views/CollectionEventLobbyButton.h"

#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/CollectionsMessages.h"
#include "challenges/collections/views/CollectionsViewParts.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

// Accepts a missing object and calls SetActive only on a real change, since the refresh runs every
// second.
void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace

// --- the view

float CollectionEventLobbyButtonView::BarValue(std::int32_t value, std::int32_t max) {
    // A max of 0 reads as an empty bar instead of dividing by zero. 3 of 4 gives 0.75 × 0.8 + 0.1
    // = 0.7; an empty bar stands at 0.1 and a full or overfull one at 0.9.
    const float normalized = max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
    return std::clamp(normalized, 0.0f, 1.0f) * 0.8f + 0.1f;
}

bool CollectionEventLobbyButtonView::Enabled() const {
    return GetGameObject()->ActiveSelf();
}

void CollectionEventLobbyButtonView::SetEnabled(bool enabled) {
    Show(GetGameObject(), enabled);
}

void CollectionEventLobbyButtonView::SetIconUrl(const std::string& url,
                                                const std::shared_ptr<Assets::IImageLoader>& images) {
    iconUrl_ = url;
    CollectionsViewParts::LoadPicture(_icon.Get(), url, images);
}

void CollectionEventLobbyButtonView::SetTitle(const std::string& text) {
    if (_titleText) {
        _titleText->SetText(text);
    }
}

// "Collect" and the time left share one label, so the text written last is the one shown.
void CollectionEventLobbyButtonView::SetCollectText(const std::string& text) {
    SetTimerText(text);
}

void CollectionEventLobbyButtonView::SetTimerText(const std::string& text) {
    if (_timerText) {
        _timerText->SetText(text);
    }
}

void CollectionEventLobbyButtonView::SetOffline(bool offline) {
    Show(_offlineView.Get(), offline);
}

void CollectionEventLobbyButtonView::SetLastChanceBadgeVisible(bool visible) {
    Show(_lastChanceBadge.Get(), visible);
}

void CollectionEventLobbyButtonView::SetAvailableRewardsCount(std::int32_t count) {
    if (_rewardsCount) {
        _rewardsCount->SetText(std::to_string(count));
    }
    // A count of 0 hides the badge together with its number.
    Show(_rewardBadge.Get(), count > 0);
}

void CollectionEventLobbyButtonView::SetProgressInstantly(IntProgress progress) {
    // Stopped before the bar is written, or the next Update would move it again. The end event may
    // lead a listener back into this method; the steps are already cleared by then, so it is not
    // raised twice.
    StopAnimation(true);
    SetBar(BarValue(progress.Value(), progress.MaxValue()));
    SetProgressText(progress.Value(), progress.MaxValue());
}

void CollectionEventLobbyButtonView::SetProgressAnimated(std::vector<CollectionEventBarStep> steps) {
    // The replaced sequence ends silently: listeners hear only the end of the new one.
    StopAnimation(false);
    if (steps.empty()) {
        // With nothing to animate the end is raised at once, so whoever waits for it is not left
        // hanging.
        sequenceEnded_.Raise();
        return;
    }
    steps_ = std::move(steps);
    step_ = 0;
    stepElapsed_ = 0;
    // The first step starts from where the bar stands, so it does not jump.
    stepFrom_ = _progressBar ? _progressBar->Value() : 0.0f;
}

void CollectionEventLobbyButtonView::FlyItem(std::int32_t addedScore, std::function<void()> onComplete) {
    if (_flyObject) {
        // From the screen's centre, 200 below it, into the button.
        if (Engine::Transform* transform = _flyObject->GetTransform()) {
            transform->SetLocalPosition({0, -200, 0});
        }
    }
    if (_flyText) {
        _flyText->SetText("+" + std::to_string(addedScore));
    }
    if (_flyIcon && _icon) {
        _flyIcon->SetSprite(_icon->Sprite());
    }
    Show(_flyObject.Get(), true);
    // A flight started before the last one landed replaces its callback, which then never runs.
    onLanded_ = std::move(onComplete);
    landed_ = false;
    flyElapsed_ = 0;
}

// Runs two independent timers, the flight and the bar. The flight comes first: if its landing
// callback starts a bar sequence, that sequence already advances in this same frame.
void CollectionEventLobbyButtonView::Update() {
    const float delta = Engine::Time::DeltaTime();
    if (flyElapsed_ >= 0) {
        flyElapsed_ += delta;
        if (!landed_ && flyElapsed_ >= FlySeconds) {
            landed_ = true;
            // The callback is taken out and landed_ set before the call, so a new flight started
            // from inside it keeps its own callback and state.
            if (auto landed = std::exchange(onLanded_, nullptr)) {
                landed();
            }
        }
        // The item stays visible for its reaction after landing and hides 0.6 + 0.33 = 0.93 s
        // after take-off.
        if (flyElapsed_ >= FlySeconds + FlyReactionSeconds) {
            flyElapsed_ = -1;
            Show(_flyObject.Get(), false);
        }
    }
    if (steps_.empty()) {
        return;
    }
    if (jumpPending_) {
        // The full bar showed for a frame: it starts the next step from 0.
        jumpPending_ = false;
        SetBar(0);
    }
    stepElapsed_ += delta;
    const auto [value, max] = steps_[step_];
    const float target = BarValue(value, max);
    // Halfway through a step, at 0.25 s, t is 0.5, so a bar going from 0.5 to 0.9 stands at 0.7.
    // The cap at 1 makes a long frame end exactly on the target.
    const float t = std::min(1.0f, stepElapsed_ / StepSeconds);
    SetBar(stepFrom_ + (target - stepFrom_) * t);
    if (t < 1.0f) {
        return;
    }
    // The text changes only when its step is full, so during a step it still shows the previous
    // numbers.
    SetProgressText(value, max);
    if (++step_ < steps_.size()) {
        stepElapsed_ = 0;
        stepFrom_ = 0;
        jumpPending_ = true;
        return;
    }
    // Cleared before the event, so listeners see IsAnimating() as false and may start a new
    // sequence.
    steps_.clear();
    sequenceEnded_.Raise();
}

void CollectionEventLobbyButtonView::SetBar(float value) {
    if (_progressBar) {
        _progressBar->SetValueWithoutNotify(value);
    }
}

void CollectionEventLobbyButtonView::SetProgressText(std::int32_t value, std::int32_t max) {
    if (_progressText) {
        _progressText->SetText(std::to_string(value) + "/" + std::to_string(max));
    }
}

// Without a running animation nothing is raised, even when raiseEnded is set.
void CollectionEventLobbyButtonView::StopAnimation(bool raiseEnded) {
    if (steps_.empty()) {
        return;
    }
    steps_.clear();
    jumpPending_ = false;
    if (raiseEnded) {
        sequenceEnded_.Raise();
    }
}

void CollectionEventLobbyButtonView::OnEnable() {
    if (_button) {
        // The subscription lives only while the view is enabled; OnDisable drops it.
        click_ = _button->OnClick().Subscribe([this] { pressed_.Raise(); });
    }
}

void CollectionEventLobbyButtonView::OnDisable() {
    click_.Dispose();
}

// The landing callback is dropped without being run and no end is raised; the controller completes
// its own waiting task when it is disabled or destroyed.
void CollectionEventLobbyButtonView::OnDestroy() {
    click_.Dispose();
    steps_.clear();
    onLanded_ = nullptr;
}

// Points the clone at its own child objects; otherwise it would draw into the original button.
void CollectionEventLobbyButtonView::OnCloned(const Engine::CloneMap& map) {
    _button.Reset(map.Remap(_button.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
    _titleText.Reset(map.Remap(_titleText.Get()));
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _rewardBadge.Reset(map.Remap(_rewardBadge.Get()));
    _rewardsCount.Reset(map.Remap(_rewardsCount.Get()));
    _flyObject.Reset(map.Remap(_flyObject.Get()));
    _flyText.Reset(map.Remap(_flyText.Get()));
    _flyIcon.Reset(map.Remap(_flyIcon.Get()));
    _lastChanceBadge.Reset(map.Remap(_lastChanceBadge.Get()));
    _offlineView.Reset(map.Remap(_offlineView.Get()));
}

// --- the controller

std::vector<CollectionEventBarStep>
CollectionEventLobbyButtonController::MilestoneSteps(const CollectionEventsCampaign& campaign) {
    std::vector<CollectionEventBarStep> steps;
    const CollectionEventsMilestone* current = campaign.Milestone();
    if (current == nullptr) {
        return steps;
    }
    const auto& milestones = campaign.Milestones();
    // With targets 10, 20, 30 and 40, last seen milestone 1 and the current one at index 3 with
    // progress 5, the steps are (20, 20), (30, 30), (5, 40). The clamp keeps a last-seen index
    // below 0 or past the current one from reading outside that range; in the second case only the
    // current step remains.
    const std::int32_t from = std::clamp<std::int32_t>(campaign.LastSeenMilestone(), 0, current->Index());
    for (std::int32_t at = from; at < current->Index(); ++at) {
        const std::int32_t target = milestones[static_cast<std::size_t>(at)]->MaxProgress();
        steps.emplace_back(target, target);
    }
    const IntProgress progress = current->Progress();
    steps.emplace_back(progress.Value(), current->MaxProgress());
    return steps;
}

void CollectionEventLobbyButtonController::Bind(CollectionEventLobbyButtonServices services) {
    // Must come before services_ is replaced, because unregistering needs the messenger that was
    // registered with.
    Unbind();
    services_ = std::move(services);
    if (services_.Messenger) {
        MessengerExtensions::Register<CollectionEventsCampaignProgressChangedMessage>(*services_.Messenger, *this);
        registered_ = true;
    }
    if (view) {
        // The callbacks hold an object pointer and check it on each call rather than capturing
        // this, since they are kept by the view and not by the controller.
        Engine::ObjectPtr<CollectionEventLobbyButtonController> self(this);
        pressed_ = view->Pressed().Subscribe([self] {
            if (auto* controller = self.Get()) {
                controller->OnButtonPressed();
            }
        });
        ended_ = view->ProgressSequenceEnded().Subscribe([self] {
            if (auto* controller = self.Get()) {
                controller->OnProgressSequenceEnded();
            }
        });
    }
    UpdateState();
}

// Can be called repeatedly: registered_ makes sure only a registration that was made is undone.
void CollectionEventLobbyButtonController::Unbind() {
    pressed_.Dispose();
    ended_.Dispose();
    if (registered_ && services_.Messenger) {
        MessengerExtensions::Unregister<CollectionEventsCampaignProgressChangedMessage>(*services_.Messenger, *this);
    }
    registered_ = false;
}

std::shared_ptr<CollectionEventsCampaign> CollectionEventLobbyButtonController::Campaign() const {
    std::shared_ptr<CollectionEventsCampaign> campaign;
    if (services_.Feature && services_.Feature->TryGetCampaign(campaign)) {
        return campaign;
    }
    return nullptr;
}

// The order of the checks matters. A missing campaign hides the button even while updates are
// paused, but the other reasons to hide it wait until the pause is over, so a running animation is
// not cut off by them.
void CollectionEventLobbyButtonController::UpdateState() {
    if (!view) {
        return;
    }
    const auto campaign = Campaign();
    if (!campaign) {
        view->SetEnabled(false);
        return;
    }
    if (pauseUpdate_ || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    if (campaign->IsCollected() || campaign->IsExpired() || campaign->Milestone() == nullptr || campaign->IsPaused()) {
        view->SetEnabled(false);
        return;
    }
    view->SetEnabled(true);
    if (!iconUrlSet_) {
        iconUrlSet_ = true;
        view->SetIconUrl(campaign->IconUrl().value_or(std::string()),
                         services_.Feature ? services_.Feature->ImageLoader() : nullptr);
    }
    std::shared_ptr<CollectionsCampaign> collection;
    if (campaign->TryGetCollectionsCampaign(collection) && collection) {
        view->SetTitle(collection->LocalizedName());
    }
    // A reward ready to be collected takes the place of the countdown.
    if (campaign->CanCollectReward()) {
        view->SetCollectText(services_.CollectText ? services_.CollectText() : CollectTextDefault);
    } else {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
            CollectionsCampaignExtensions::GetTimeLeftUntilPause(*campaign));
        // Time already past is shown as 0 rather than as a negative value.
        view->SetTimerText(services_.TimerText ? services_.TimerText(std::max(left, std::chrono::seconds(0))) : "");
    }
    // Campaign() returns a campaign only when the feature is set, so the pointer needs no check
    // here.
    const bool paused = services_.Feature->IsPaused();
    view->SetOffline(paused);
    view->SetLastChanceBadgeVisible(CollectionsCampaignExtensions::GetIsLastChanceRibbonEnabled(*campaign) && !paused);
    view->SetAvailableRewardsCount(CollectionsCampaignExtensions::GetAvailableRewardsCount(*campaign));
    // This would also stop a running animation, which is why Receive pauses the refresh before
    // committed items are animated.
    view->SetProgressInstantly(campaign->Milestone()->Progress());
    // What has been drawn counts as seen, so ShowChangedProgressAsync finds nothing left to
    // animate for it.
    if (campaign->LastSeenProgress().Value() < campaign->Progress().Value()) {
        campaign->SetProgressViewed();
    }
}

void CollectionEventLobbyButtonController::Receive(CollectionEventsCampaignProgressChangedMessage& message) {
    // Matches a commit, where temporary items fall and kept items rise: -3 and +3 pause the
    // refresh, while -3 and 0, or +1 and 0, do not. The pause ends with the animation, when there
    // proves to be nothing to animate, or when the button is disabled.
    if (message.TemporaryItemsAdded() < 0 && message.ItemsAdded() > 0) {
        pauseUpdate_ = true;
        if (view) {
            view->SetOffline(false);
        }
    }
}

bool CollectionEventLobbyButtonController::CanShow() const {
    return view && services_.Feature && GetGameObject()->ActiveInHierarchy() && view->Enabled();
}

Task<> CollectionEventLobbyButtonController::ShowChangedProgressAsync(CancellationToken) {
    if (!CanShow()) {
        return Task<>::CompletedTask();
    }
    // A call made during an earlier animation first completes that one's task, so its caller is
    // not left waiting.
    CompletePending();
    const auto campaign = Campaign();
    if (!campaign || campaign->LastSeenProgress().Value() >= campaign->Progress().Value()) {
        // Nothing new to show, so the refresh may draw again.
        pauseUpdate_ = false;
        return Task<>::CompletedTask();
    }
    pending_.emplace();
    // Taken before the sequence starts, because completing it empties pending_.
    auto task = pending_->Task();
    // With 12 seen and 17 reached, "+5" flies and the bar restarts from the milestone progress
    // last seen.
    ShowChangedProgressSequence(campaign->Progress().Value() - campaign->LastSeenProgress().Value(),
                                campaign->LastSeenMilestoneProgress());
    return task;
}

void CollectionEventLobbyButtonController::ShowChangedProgressSequence(std::int32_t addItems,
                                                                       IntProgress startProgress) {
    if (!pending_) {
        pending_.emplace();
    }
    // A running animation ends here without ending this sequence.
    ignoreEnded_ = true;
    view->SetProgressInstantly(startProgress);
    ignoreEnded_ = false;
    Engine::ObjectPtr<CollectionEventLobbyButtonController> self(this);
    // The bar is not filled here but from the landing callback, so it moves only once the item has
    // arrived.
    view->FlyItem(addItems, [self] {
        if (auto* controller = self.Get()) {
            controller->UpdateViewProgressAnimated();
        }
    });
}

void CollectionEventLobbyButtonController::UpdateViewProgressAnimated() {
    const auto campaign = Campaign();
    // The campaign can end during the flight; the sequence is then finished by hand so that the
    // task still completes.
    if (!campaign || campaign->Milestone() == nullptr || !view) {
        OnProgressSequenceEnded();
        return;
    }
    // The steps depend on the last seen milestone, so they are built before the progress is marked
    // as viewed.
    auto steps = MilestoneSteps(*campaign);
    campaign->SetProgressViewed();
    view->SetProgressAnimated(std::move(steps));
}

void CollectionEventLobbyButtonController::OnProgressSequenceEnded() {
    if (ignoreEnded_) {
        return;
    }
    // Read first, because CompletePending empties pending_. An end with neither a waiting task nor
    // a pause does not refresh, which keeps a stop caused by UpdateState from calling it again
    // without need.
    const bool wasPending = pending_.has_value();
    CompletePending();
    if (wasPending || pauseUpdate_) {
        pauseUpdate_ = false;
        UpdateState();
    }
}

void CollectionEventLobbyButtonController::CompletePending() {
    // Emptied before the result is set, so code resumed by it can start a new animation without
    // its source being touched.
    if (auto pending = std::exchange(pending_, std::nullopt)) {
        pending->TrySetResult();
    }
}

void CollectionEventLobbyButtonController::OnButtonPressed() {
    if (services_.IsBusy && services_.IsBusy()) {
        return;
    }
    const auto campaign = Campaign();
    if (!campaign || !services_.Feature) {
        return;
    }
    const auto funnel = services_.Feature->CreateFunnel("CollectionEventLobbyButtonController", "button_clicked");
    // An offline press ends here and sends no icon click.
    if (services_.Feature->IsPaused()) {
        if (services_.ShowNoConnection) {
            services_.ShowNoConnection();
        }
        return;
    }
    std::shared_ptr<CollectionsCampaign> collection;
    // A waiting reward goes before the collection; the icon click below is sent whichever of them
    // opens, and also when neither does.
    if (campaign->CanCollectReward()) {
        if (services_.OpenMilestoneRewards) {
            services_.OpenMilestoneRewards(campaign, funnel);
        }
    } else if (campaign->TryGetCollectionsCampaign(collection) && collection && services_.OpenCollection) {
        services_.OpenCollection(collection, funnel);
    }
    if (const auto& analytics = services_.Feature->AnalyticsAdapter()) {
        analytics->SendIconClicked(*campaign, funnel);
    }
}

void CollectionEventLobbyButtonController::OnEnable() {
    sinceRefresh_ = 0;
    UpdateState();
}

void CollectionEventLobbyButtonController::OnDisable() {
    // No animation is awaited on a disabled button, so its caller continues at once.
    CompletePending();
    pauseUpdate_ = false;
}

void CollectionEventLobbyButtonController::Update() {
    sinceRefresh_ += Engine::Time::DeltaTime();
    if (sinceRefresh_ >= RefreshSeconds) {
        sinceRefresh_ = 0;
        UpdateState();
    }
}

void CollectionEventLobbyButtonController::OnDestroy() {
    CompletePending();
    Unbind();
}

} // namespace Corvella::Tillora
