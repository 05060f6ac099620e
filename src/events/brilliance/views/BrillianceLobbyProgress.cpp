/*
 * Draws the lobby counter and drives its timing. The controller's frame update reads the
 * campaign's balance and the shared counter, then tells the view what to show; the view holds no
 * rule about points, just the last number drawn and its reaction timer. One set of fields
 * describes the run in progress, whether it came from a won level's request or from a reward item,
 * and a new run overwrites the old. Messages and presses arrive between frames and act on the
 * campaign or the counter, so their effect on the number appears with a later frame.
 */
#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "framework/app/MessengerExtensions.h"

#include "platform/engine/Time.h"

#include "player/skus/SkuId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Corvella::Tillora {

// The copied handles still point at the original's objects, so each is swapped for its counterpart
// in the clone. A handle added to the view needs a line here too.
void BrillianceLobbyProgressView::OnCloned(const Engine::CloneMap& map) {
    _content.Reset(map.Remap(_content.Get()));
    _value.Reset(map.Remap(_value.Get()));
    _fly.Reset(map.Remap(_fly.Get()));
    _flyValue.Reset(map.Remap(_flyValue.Get()));
    _trail.Reset(map.Remap(_trail.Get()));
    _progressRect.Reset(map.Remap(_progressRect.Get()));
    _fadeCanvasGroup.Reset(map.Remap(_fadeCanvasGroup.Get()));
    _skuFlyTarget.Reset(map.Remap(_skuFlyTarget.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void BrillianceLobbyProgressView::Awake() {
    _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
}

void BrillianceLobbyProgressView::OnEnable() {
    if (!_button) {
        return;
    }
    Engine::ObjectPtr<BrillianceLobbyProgressView> self(this);
    press_ = _button->OnClick().Subscribe([self] {
        if (BrillianceLobbyProgressView* view = self.Get()) {
            // The animation plays on each press, before listeners run, whatever they then decide:
            // an offline press reacts as well.
            if (Engine::AnimatorComponent* animator = view->_mainAnimator.Get()) {
                animator->GetAnimator().Play(ReactState);
            }
            view->clicked_.Raise();
        }
    });
}

void BrillianceLobbyProgressView::OnDisable() {
    press_ = EventSubscription();
}

void BrillianceLobbyProgressView::AlignLayoutSpaces(bool featureViewEnabled) {
    if (!_progressRect) {
        return;
    }
    const Engine::Vector2 size = _progressRect->SizeDelta();
    const auto height = static_cast<float>(featureViewEnabled ? BrillianceLobbyCounter::FeatureHeight
                                                              : BrillianceLobbyCounter::NoFeatureHeight);
    // This runs every frame, so the size is written just when it differs. The exact comparison
    // holds because the height compared is the same constant that was written.
    if (size.y != height) {
        _progressRect->SetSizeDelta({size.x, height});
    }
}

void BrillianceLobbyProgressView::Fade(bool out, float seconds) {
    if (!_fadeCanvasGroup) {
        return;
    }
    const float target = out ? 0.0f : 1.0f;
    const float alpha = _fadeCanvasGroup->Alpha();
    if (alpha == target) {
        return;
    }
    // A 0.05 s frame moves alpha by 0.05 / 0.2 = 0.25, so a full fade takes four such frames.
    // Clamping to the target makes alpha land on exactly 0 or 1, which the equality test above
    // relies on to stop.
    const float step = seconds / BrillianceLobbyProgressController::FadeSeconds;
    _fadeCanvasGroup->SetAlpha(out ? std::max(target, alpha - step) : std::min(target, alpha + step));
}

void BrillianceLobbyProgressView::Show(std::int32_t balance) {
    if (!BrillianceLobbyCounter::IsShown(balance)) {
        Hide();
        return;
    }
    // Called each frame, so an unchanged balance skips the text and the activation. Hide clears
    // shown_; without that, showing the same balance after a hide would return here and leave the
    // frame inactive.
    if (shown_ == balance) {
        return;
    }
    shown_ = balance;
    if (_value) {
        _value->SetText(Prefix + std::to_string(balance));
    }
    if (_content) {
        _content->SetActive(true);
    }
}

void BrillianceLobbyProgressView::ShowFly(std::optional<std::int32_t> value, float scale) {
    if (value && _flyValue) {
        _flyValue->SetText(FlyPrefix + std::to_string(*value));
    }
    if (!_fly) {
        return;
    }
    if (_fly->ActiveSelf() != value.has_value()) {
        _fly->SetActive(value.has_value());
    }
    // Hiding puts the scale back to 1, so a fly that shrank away does not leave its object tiny
    // for the next one.
    const float shown = value ? scale : 1.0f;
    if (_fly->GetTransform()->LocalScale().x != shown) {
        _fly->GetTransform()->SetLocalScale({shown, shown, 1});
    }
}

bool BrillianceLobbyProgressView::IsFlyShown() const {
    return _fly && _fly->ActiveSelf();
}

void BrillianceLobbyProgressView::ShowTrail(bool shown) {
    if (_trail && _trail->ActiveSelf() != shown) {
        _trail->SetActive(shown);
    }
}

bool BrillianceLobbyProgressView::IsTrailShown() const {
    return _trail && _trail->ActiveSelf();
}

void BrillianceLobbyProgressView::React() {
    // The frame jumps to 1.1 and stays there until AdvanceReaction has used up the time. A second
    // call during a reaction restarts the time without enlarging the frame further.
    ++reactions_;
    reactLeft_ = ReactSeconds;
    if (_content) {
        _content->GetTransform()->SetLocalScale({ReactScale, ReactScale, 1});
    }
}

void BrillianceLobbyProgressView::AdvanceReaction(float seconds) {
    if (reactLeft_ <= 0) {
        return;
    }
    reactLeft_ -= seconds;
    // The scale is restored once, in the frame where the time runs out; later frames leave at the
    // check above.
    if (reactLeft_ <= 0 && _content) {
        _content->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void BrillianceLobbyProgressView::Hide() {
    shown_.reset();
    if (_content) {
        _content->SetActive(false);
    }
}

void BrillianceLobbyProgressController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLobbyProgressController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLobbyProgressController::OnEnable() {
    // The messenger is kept in registered_ so that OnDisable unregisters from the very one used
    // here, and a filled registered_ prevents a second registration.
    if (services_ && services_->Messenger && !registered_) {
        registered_ = services_->Messenger;
        MessengerExtensions::Register<VistaraTaskCompletedMessage>(*registered_, *this);
        MessengerExtensions::Register<VistaraChoiceSelectedMessage>(*registered_, *this);
    }
    // Held by the engine's handle: a controller destroyed first is not reached.
    Engine::ObjectPtr<BrillianceLobbyProgressController> self(this);
    if (_view) {
        clicks_ = _view->Clicked().Subscribe([self] {
            if (BrillianceLobbyProgressController* controller = self.Get()) {
                controller->OnClicked();
            }
        });
    }
    SKUFlyTargetUI* target = _view ? _view->SkuFlyTarget() : nullptr;
    if (target == nullptr) {
        return;
    }
    arrivals_ = target->SkuReachedTarget.Subscribe([self](SKUFlyTargetUI&, const SkuItem& item) {
        if (BrillianceLobbyProgressController* controller = self.Get()) {
            controller->OnRewardArrived(item);
        }
    });
}

void BrillianceLobbyProgressController::OnDisable() {
    arrivals_ = EventSubscription();
    clicks_ = EventSubscription();
    if (registered_) {
        MessengerExtensions::UnregisterAll(*registered_, *this);
        registered_.reset();
    }
}

void BrillianceLobbyProgressController::Receive(VistaraTaskCompletedMessage& message) {
    if (!services_) {
        return;
    }
    // The hold ends even when no campaign runs to take the points.
    if (services_->Counter) {
        services_->Counter->OnLobbyChange();
    }
    if (BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr) {
        campaign->AddPointsForTask(message.Funnel());
    }
}

void BrillianceLobbyProgressController::Receive(VistaraChoiceSelectedMessage& message) {
    if (!services_) {
        return;
    }
    if (services_->Counter) {
        services_->Counter->OnLobbyChange();
    }
    // A re-choice has already ended the hold above; it just pays nothing.
    if (message.IsReChoice()) {
        return;
    }
    if (BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr) {
        campaign->AddPointsForChoice(message.ChoiceOrdinal() > LastCheapChoiceOrdinal, message.Funnel());
    }
}

void BrillianceLobbyProgressController::OnClicked() {
    if (!services_) {
        return;
    }
    if (services_->IsInternetReachable && !services_->IsInternetReachable()) {
        if (services_->ShowNoInternet) {
            services_->ShowNoInternet();
        }
        return;
    }
    // The event and the leaderboard share this one funnel. It is built after the offline check, so
    // an offline press sends no event.
    const auto funnel = Funnel::Create(services_->GameModeId ? services_->GameModeId() : std::string(),
                                       IconClickedTrigger, BrilliancePointsFeature::FeatureTag);
    if (services_->SendIconClicked) {
        services_->SendIconClicked(funnel);
    }
    if (services_->OpenLeaderboard) {
        services_->OpenLeaderboard(funnel);
    } else if (services_->Logger) {
        services_->Logger->LogInformation("No leaderboard of brilliance points: the counter's press opens nothing");
    }
}

void BrillianceLobbyProgressController::OnRewardArrived(const SkuItem& item) {
    if (item.Sku != static_cast<std::uint16_t>(SkuId::Brilliance) || !services_ || !services_->Counter || !_view) {
        return;
    }
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    // The item's amount is brought into 32 bits: a negative one becomes 0, and 3,000,000,000
    // becomes 2,147,483,647.
    const auto amount =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(item.Amount, 0, std::numeric_limits<std::int32_t>::max()));
    if (const std::optional<BrillianceCatchUp> count = services_->Counter->OnRewardArrived(campaign, amount)) {
        // No fly here, since the item itself has just flown in. This replaces a catch-up in
        // progress, whose flying value and trail the next frame hides.
        Play(*count, 0.0f, RewardCountSeconds, RewardCountSeconds);
    }
}

void BrillianceLobbyProgressController::Play(const BrillianceCatchUp& catchUp, float fly, float count, float end) {
    catchUp_ = catchUp;
    fly_ = fly;
    count_ = count;
    end_ = end;
    elapsed_ = 0;
    reacted_ = false;
}

// Drops the run without telling the counter, so a request still raised there can start the
// catch-up afresh.
void BrillianceLobbyProgressController::StopPlaying() {
    catchUp_.reset();
    if (_view) {
        _view->ShowFly(std::nullopt);
        _view->ShowTrail(false);
    }
}

void BrillianceLobbyProgressController::Advance(float seconds) {
    if (!services_ || !services_->Counter || !_view) {
        return;
    }
    BrillianceLobbyCounter& counter = *services_->Counter;
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    // Fade, reaction and layout come before the early returns, so they keep moving in a level or
    // without a campaign.
    _view->Fade(services_->IsSeasonRoom && services_->IsSeasonRoom(), seconds);
    _view->AdvanceReaction(seconds);
    _view->AlignLayoutSpaces(campaign != nullptr);
    if (campaign == nullptr) {
        StopPlaying();
        _view->Hide();
        return;
    }
    const bool lobby = !services_->IsLobbyShown || services_->IsLobbyShown();
    if (!lobby) {
        // Left during the catch-up: it starts again when the lobby is back.
        StopPlaying();
        return;
    }
    // The request stays raised while the catch-up plays; without the check for a current run, it
    // would restart every frame and never advance. A reward's count in progress finishes first.
    if (!catchUp_ && counter.CatchUpRequested()) {
        // Asked by the way back to the lobby: the points a won level held back, when there are any.
        const std::optional<BrillianceCatchUp> catchUp =
            counter.DoNotUpdateCounter() ? counter.CatchUp(campaign) : std::nullopt;
        if (catchUp) {
            Play(*catchUp, FlySeconds, CountSeconds, CatchUpWaitSeconds);
        } else {
            counter.OnCatchUpEnded(std::nullopt);
        }
    }
    if (!catchUp_) {
        _view->Show(counter.ShownBalance(*campaign));
        return;
    }
    elapsed_ += seconds;
    const BrillianceCatchUp catchUp = *catchUp_;
    // For a catch-up from 40 to 50, the count stays at 0 during the first second, is 0.5 at 1.5 s
    // (showing 45) and 1 from 2 s on. A count time of 0 skips the division and goes straight to
    // the end.
    const float counting = count_ > 0 ? std::clamp((elapsed_ - fly_) / count_, 0.0f, 1.0f) : 1.0f;
    const auto value =
        catchUp.From + static_cast<std::int32_t>(std::lround(counting * static_cast<float>(catchUp.Value)));
    _view->Show(value);
    // Lasts 0.34 s longer than inFlight, leaving time to shrink: at 1.17 s the scale is 1 - 0.17 /
    // 0.34 = 0.5. With a fly time of 0 both are false, so a reward's count shows neither fly nor
    // trail.
    const bool flying = fly_ > 0 && elapsed_ < fly_ + ShrinkSeconds;
    // The trail goes with the fly; once it has arrived the fly shrinks away.
    const bool inFlight = fly_ > 0 && elapsed_ < fly_;
    const float shrink = inFlight ? 1.0f : std::clamp(1.0f - (elapsed_ - fly_) / ShrinkSeconds, 0.0f, 1.0f);
    _view->ShowTrail(inFlight);
    _view->ShowFly(flying ? std::optional<std::int32_t>(catchUp.Value) : std::nullopt, shrink);
    // From 10 to 50 the threshold is 40, reached at 1.75 s. The start may already lie past it (90
    // to 100, threshold 80), so the reaction also waits for the count to begin.
    if (!reacted_ && counting > 0 && static_cast<float>(value) >= ReactShare * static_cast<float>(catchUp.To)) {
        reacted_ = true;
        _view->React();
    }
    // A catch-up's count is full at 2 s, so the new balance stands for 0.4 s before the hold ends.
    // StopPlaying empties catchUp_, hence the local copy read after it.
    if (elapsed_ >= end_) {
        StopPlaying();
        counter.OnCatchUpEnded(catchUp.To);
    }
}

} // namespace Corvella::Tillora
