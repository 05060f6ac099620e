/*
 * Turns words found in a row into campaign points and plays them as a fly toward the bar. The
 * controller books the points and, when a fly comes back, passes it to the view's PlayFly;
 * otherwise it sets the bar to the balance directly. PlayFly only loads the countdowns, and Update
 * moves them on through Advance in the order wait, flight, landing. The bar's coming value sits in
 * arriving_ until the flight ends, so a path that drops the fly early has to set the bar itself,
 * as ShowBalance does.
 */
#include "wordgame/screen/BrillianceLevelReward.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"
#include "puzzle/game/WordGameMessages.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvella::Tillora::Presentation {

std::string BrillianceLevelRewardView::FlyText(const BrillianceWordFly& fly, const std::string& praise) {
    return fly.Praise ? fmt::format("X{} {}", fly.Value, praise) : fmt::format("+{}", fly.Value);
}

void BrillianceLevelRewardView::OnCloned(const Engine::CloneMap& map) {
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _barAnimator.Reset(map.Remap(_barAnimator.Get()));
    _barText.Reset(map.Remap(_barText.Get()));
    _fly.Reset(map.Remap(_fly.Get()));
    _flyText.Reset(map.Remap(_flyText.Get()));
}

void BrillianceLevelRewardView::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

void BrillianceLevelRewardView::SetBar(std::int32_t value) {
    shown_ = value;
    if (_barText) {
        _barText->SetText(BarPrefix + std::to_string(value));
    }
}

void BrillianceLevelRewardView::PlayState(const Engine::ObjectPtr<Engine::AnimatorComponent>& animator,
                                          const char* state) {
    if (Engine::AnimatorComponent* held = animator.Get()) {
        held->GetAnimator().Play(state);
    }
}

// Clears the countdowns and the pending value without applying it; the bar's label is left as it
// was.
void BrillianceLevelRewardView::HideFly() {
    mainFlyIn_.reset();
    arriving_.reset();
    hidden_ = 0;
    flyLeft_ = 0;
    landing_ = 0;
    if (_fly) {
        _fly->SetActive(false);
    }
}

void BrillianceLevelRewardView::ShowBalance(std::int32_t balance) {
    HideFly();
    SetBar(balance);
}

void BrillianceLevelRewardView::PlayFly(const BrillianceWordFly& fly, const std::string& praise) {
    // A fly still on its way is settled here, so its pending value must be read before the next
    // line replaces it. With one fly bringing the bar from 10 to 20 and a new one ending at 35,
    // the bar jumps to 20 now and to 35 when the new one lands.
    SetBar(arriving_ ? *arriving_ : fly.Current);
    arriving_ = fly.Final;
    praise_ = fly.Praise;
    mainFlyIn_.reset();
    // Stays 0 when the bar has no animator or Play fails; the main animator's fly state then
    // starts on the next Advance.
    float barIn = 0;
    if (fly.Praise) {
        Engine::AnimatorComponent* bar = _barAnimator.Get();
        if (bar != nullptr && bar->GetAnimator().Play(BarInState)) {
            barIn = std::max(0.0f, bar->GetAnimator().CurrentClipLength());
        }
        mainFlyIn_ = barIn;
    } else {
        PlayState(_barAnimator, BarReceiveSoloState);
    }
    // With an in clip of 0.5 s the praise fly shows after about 2.07 s, lands 0.5 s later and is
    // gone 0.32 s after that. The plain fly shows at once.
    hidden_ = fly.Praise ? barIn + PraiseDelaySeconds : 0.0f;
    flyLeft_ = fly.Praise ? PraiseFlightSeconds : SoloSeconds;
    landing_ = fly.Praise ? PraiseLandingSeconds : 0.0f;
    if (_flyText) {
        _flyText->SetText(FlyText(fly, praise));
    }
    if (_fly) {
        _fly->GetTransform()->SetLocalScale({1, 1, 1});
        _fly->SetActive(hidden_ <= 0);
    }
}

void BrillianceLevelRewardView::Advance(float seconds) {
    if (!IsFlying()) {
        return;
    }
    // Runs beside the hidden_ countdown, not ahead of it: hidden_ already includes the length of
    // the bar's in clip.
    if (mainFlyIn_) {
        *mainFlyIn_ -= seconds;
        if (*mainFlyIn_ <= 0) {
            mainFlyIn_.reset();
            PlayState(_mainAnimator, MainFlyState);
        }
    }
    if (hidden_ > 0) {
        hidden_ -= seconds;
        if (hidden_ > 0) {
            return;
        }
        // The rest of the frame goes to the flight.
        seconds = -hidden_;
        hidden_ = 0;
        if (_fly) {
            _fly->SetActive(true);
        }
    }
    if (arriving_) {
        flyLeft_ -= seconds;
        if (flyLeft_ > 0) {
            return;
        }
        // Carries the overshoot into the landing: with 0.02 s of flight left, a 0.05 s frame gives
        // 0.03 s to it.
        seconds = -flyLeft_;
        flyLeft_ = 0;
        if (praise_) {
            PlayState(_barAnimator, BarReceiveState);
        }
        SetBar(*arriving_);
        arriving_.reset();
    }
    // A plain fly has no landing time, so it is hidden in the same call that lands it.
    landing_ -= seconds;
    if (landing_ <= 0) {
        HideFly();
        return;
    }
    // Landed, the praise swells to 1.02 and shrinks to 0.35, 0.16 s each.
    if (_fly) {
        const float half = PraiseLandingSeconds / 2;
        const float t = PraiseLandingSeconds - landing_;
        // The scale is 1.01 at 0.08 s after landing, 1.02 at 0.16 s and 0.685 at 0.24 s.
        const float scale = t < half ? 1.0f + (LandingPeakScale - 1.0f) * (t / half)
                                     : LandingPeakScale + (LandingEndScale - LandingPeakScale) * ((t - half) / half);
        _fly->GetTransform()->SetLocalScale({scale, scale, 1});
    }
}

void BrillianceLevelRewardView::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLevelRewardController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLevelRewardController::Awake() {
    if (!services_ || !services_->Messenger) {
        return;
    }
    IMessenger& messenger = *services_->Messenger;
    MessengerExtensions::Register<LevelStartedMessage>(
        messenger, *this, [](BrillianceLevelRewardController& c, LevelStartedMessage&) { c.OnLevelStarted(); });
    MessengerExtensions::Register<WordsCompletedInRowMessage>(
        messenger, *this, [](BrillianceLevelRewardController& c, WordsCompletedInRowMessage& m) {
            c.OnWordsInRow(m.Streak(), m.Funnel());
        });
}

void BrillianceLevelRewardController::OnDestroy() {
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

BrilliancePointsCampaign* BrillianceLevelRewardController::Campaign() const {
    return services_ && services_->Campaign ? services_->Campaign() : nullptr;
}

void BrillianceLevelRewardController::OnLevelStarted() {
    BrilliancePointsCampaign* campaign = Campaign();
    if (!_view) {
        return;
    }
    _view->SetVisible(campaign != nullptr);
    _view->ShowBalance(campaign != nullptr ? campaign->LevelBalance() : 0);
}

void BrillianceLevelRewardController::OnWordsInRow(std::int32_t streak, const std::shared_ptr<const Funnel>& funnel) {
    BrilliancePointsCampaign* campaign = Campaign();
    if (campaign == nullptr) {
        return;
    }
    // services_ needs no check here, since Campaign() returns null without it.
    const std::int32_t lastWon = services_->LastWonLevel ? services_->LastWonLevel() : 0;
    const std::optional<BrillianceWordFly> fly = BrillianceLevelPoints::OnWordsInRow(campaign, streak, lastWon, funnel);
    // Checked only after the points are booked, so a missing view costs the display and not the
    // points.
    if (!_view) {
        return;
    }
    if (fly) {
        const std::string praise =
            fly->Praise && services_->Localized
                ? services_->Localized(BrillianceLevelRewardView::PraiseKey, BrillianceLevelRewardView::PraiseDefault)
                : std::string(BrillianceLevelRewardView::PraiseDefault);
        _view->PlayFly(*fly, praise);
    } else {
        _view->ShowBalance(campaign->LevelBalance());
    }
}

} // namespace Corvella::Tillora::Presentation
