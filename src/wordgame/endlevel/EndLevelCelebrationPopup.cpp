/*
 * Plays the celebration over a won level and then hides itself. OnShowing works out the balances
 * before the level, sets the counters to them and starts up to three timed steps: the reward
 * presentation, the landing of the rewards and the auto-hide. The delay and the skip button both
 * end in StartAutoHide, which lets one start through per showing; from there AutoHidePopup waits
 * for the interstitial and either hides at once or goes through HideAfterCelebration. Timed and
 * async steps hold the popup through an ObjectPtr and look it up again, since it can be gone after
 * a wait.
 */
#include "wordgame/endlevel/EndLevelCelebrationPopup.h"

#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Routine.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Corvella::Tillora {

namespace {

constexpr float MostSeconds = 60;

// Balances are 64-bit and the counters get 32-bit values: 3,000,000,000 becomes 2,147,483,647
// instead of wrapping to a negative number.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Copies the wiring and the timings only. The skip subscription, the result, the balances and the
// flags of the source stay behind, so a copy starts idle; its references still point at the
// source's objects until OnCloned remaps them.
EndLevelCelebrationPopup::EndLevelCelebrationPopup(const EndLevelCelebrationPopup& other)
    : GenericPopup(other), _coinCounter(other._coinCounter), _shovelCounter(other._shovelCounter),
      _fakeShovelValue(other._fakeShovelValue), _skipButton(other._skipButton),
      _overrideTransforms(other._overrideTransforms), delayAutoHide(other.delayAutoHide),
      rewardSequenceAfter(other.rewardSequenceAfter), rewardsLandAfter(other.rewardsLandAfter),
      services_(other.services_) {}

// The factory is asked on each call, so nothing is cached here. Without a factory all members are
// null and the callers take their fallbacks.
EndLevelCelebrationPopupServices EndLevelCelebrationPopup::Services() const {
    return services_ ? services_() : EndLevelCelebrationPopupServices{};
}

void EndLevelCelebrationPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* button = _skipButton.Get()) {
        // The handler holds an ObjectPtr and checks IsShowing, so a click on a popup that is gone
        // or not on show does nothing.
        Engine::ObjectPtr<EndLevelCelebrationPopup> self(this);
        skipClick_ = button->OnClick().Subscribe([self] {
            if (EndLevelCelebrationPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->OnSkipClicked();
            }
        });
    }
}

void EndLevelCelebrationPopup::OnDestroy() {
    skipClick_.Dispose();
    GenericPopup::OnDestroy();
}

void EndLevelCelebrationPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _coinCounter.Reset(map.Remap(_coinCounter.Get()));
    _shovelCounter.Reset(map.Remap(_shovelCounter.Get()));
    _fakeShovelValue.Reset(map.Remap(_fakeShovelValue.Get()));
    _skipButton.Reset(map.Remap(_skipButton.Get()));
    // Each landing target is remapped on its own; one left out would send this popup's rewards to
    // the source's position.
    for (auto& target : _overrideTransforms) {
        target.Reset(map.Remap(target.Get()));
    }
}

void EndLevelCelebrationPopup::OnShowing(std::shared_ptr<EndLevelCelebrationPopupInData> inData,
                                         std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // The popup can be shown again, and a routine left from an earlier showing would count or hide
    // in this one, so the old routines stop before the flags are reset and new ones start.
    StopAllCoroutines();
    autoHiding_ = false;
    rewardSequenceShown_ = false;
    result_ = inData ? inData->Result : WordGameResult{};
    const EndLevelCelebrationPopupServices services = Services();
    const std::int64_t shovels = services.ShovelBalance ? services.ShovelBalance() : 0;
    const std::int64_t coins = services.CoinBalance ? services.CoinBalance() : result_.orininalCoinsAmount;
    // The balances already hold the level's rewards, so the start values are worked back: a shovel
    // balance of 57 with 7 won gives 50 before, and 1250 coins against an original 1200 gives 50
    // gained. Without a coin service, coins equals the original amount and the gain is 0.
    shovelsBefore_ = shovels - result_.shovelsReward;
    coinsGained_ = coins - result_.orininalCoinsAmount;
    if (Effects::UITextCounterEffect* counter = _shovelCounter.Get()) {
        counter->SetValues(Clamped(shovelsBefore_), 0);
    }
    if (Effects::UITextCounterEffect* counter = _coinCounter.Get()) {
        // With a gain the counter starts at the amount before the level and has room to count up.
        // Without one it shows the current balance: 1150 coins against an original 1200 shows
        // 1150.
        counter->SetValues(Clamped(coinsGained_ >= 1 ? result_.orininalCoinsAmount : coins), 0);
    }
    if (Engine::UI::TextLabel* label = _fakeShovelValue.Get()) {
        label->SetText("x" + std::to_string(result_.shovelsReward));
    }
    if (rewardSequenceAfter >= 0) {
        After(rewardSequenceAfter, [](EndLevelCelebrationPopup& popup) { popup.ShowRewardSequence(); });
    }
    if (rewardsLandAfter >= 0) {
        After(rewardsLandAfter, [](EndLevelCelebrationPopup& popup) {
            popup.OnShovelsArrived();
            popup.OnCoinsArrived();
        });
    }
    After(delayAutoHide, [](EndLevelCelebrationPopup& popup) { popup.StartAutoHide(); });
}

void EndLevelCelebrationPopup::After(float seconds, void (*step)(EndLevelCelebrationPopup&)) {
    Engine::ObjectPtr<EndLevelCelebrationPopup> self(this);
    StartCoroutine([self, seconds, step]() -> Engine::Routine {
        Engine::WaitForSeconds wait(seconds);
        co_await wait;
        if (EndLevelCelebrationPopup* popup = self.Get()) {
            step(*popup);
        }
    });
}

void EndLevelCelebrationPopup::OnShovelsArrived() {
    if (Effects::UITextCounterEffect* counter = _shovelCounter.Get()) {
        counter->SetValues(Clamped(shovelsBefore_), result_.shovelsReward);
        counter->Play();
    }
}

void EndLevelCelebrationPopup::OnCoinsArrived() {
    if (Effects::UITextCounterEffect* counter = _coinCounter.Get()) {
        counter->SetValues(Clamped(result_.orininalCoinsAmount), Clamped(coinsGained_));
        counter->Play();
    }
}

void EndLevelCelebrationPopup::ShowRewardSequence() {
    if (rewardSequenceShown_) {
        return;
    }
    rewardSequenceShown_ = true;
    const EndLevelCelebrationPopupServices services = Services();
    // Original plus gain is the balance read in OnShowing, so the bundle matches the counters even
    // if the balance has moved since.
    const std::int64_t coins = result_.orininalCoinsAmount + coinsGained_;
    auto inData = std::make_shared<CelebrationRewardPopupInData>(
        LevelRewardPresentation::BuildPresentedBundle(result_, coins), _overrideTransforms);
    if (services.PlaySound) {
        services.PlaySound(Audio::AudioIndex::game_end_level_v2);
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = RewardEventName;
    eventData->TriggerPlace = RewardTriggerPlace;
    if (services.ShowPopup) {
        services.ShowPopup(Popups::PopupID::non_blocking_reward_popup, std::move(inData), std::move(eventData));
    }
}

void EndLevelCelebrationPopup::OnSkipClicked() {
    const EndLevelCelebrationPopupServices services = Services();
    const std::int32_t lastWon = services.LastLevelWon ? services.LastLevelWon() : 0;
    // Without the setting the skip opens at level 10: a last won level of 9 leaves the button
    // without effect, 10 lets it through. A missing LastLevelWon counts as 0.
    const std::int32_t skippableFrom = services.SkippableFromLevel ? services.SkippableFromLevel() : 10;
    if (lastWon < skippableFrom || autoHiding_) {
        return;
    }
    // The stop drops the pending reward, landing and auto-hide steps. It comes before
    // StartAutoHide because a stop placed after it could end the routine that HideAfterCelebration
    // starts.
    StopAllCoroutines();
    StartAutoHide();
    if (services.HideHudForCelebrationSkip) {
        services.HideHudForCelebrationSkip();
    }
}

void EndLevelCelebrationPopup::StartAutoHide() {
    if (autoHiding_) {
        return;
    }
    autoHiding_ = true;
    const EndLevelCelebrationPopupServices services = Services();
    const std::shared_ptr<Logging::ILogger> logger = services.Logger;
    // The services go in by value, so the task keeps its own copy while it waits for the
    // interstitial, even if the popup is destroyed meanwhile.
    Forget(AutoHidePopup(Engine::ObjectPtr<EndLevelCelebrationPopup>(this), services),
           [logger](std::exception_ptr error) {
               if (logger) {
                   logger->LogError(error, "The celebration could not hide itself.");
               }
           });
}

Task<> EndLevelCelebrationPopup::AutoHidePopup(Engine::ObjectPtr<EndLevelCelebrationPopup> self,
                                               EndLevelCelebrationPopupServices services) {
    if (services.ShowInterstitial) {
        try {
            co_await services.ShowInterstitial();
        } catch (const OperationCanceledException&) {
            // A cancellation leaves the method here and no hide follows, while any other failure
            // is logged at most and the popup still hides.
            throw;
        } catch (...) {
            if (services.Logger) {
                services.Logger->LogError(std::current_exception(), "The LevelCompleted interstitial failed.");
            }
        }
    }
    EndLevelCelebrationPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    if (!services.CelebrationOn || !services.CelebrationOn()) {
        popup->Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        co_return;
    }
    popup->HideAfterCelebration();
}

void EndLevelCelebrationPopup::HideAfterCelebration() {
    Engine::ObjectPtr<EndLevelCelebrationPopup> self(this);
    // An object inactive in the hierarchy skips both delays and hides right away instead of
    // leaving the hide to a routine.
    if (!GetGameObject()->ActiveInHierarchy()) {
        Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        return;
    }
    StartCoroutine([self]() -> Engine::Routine {
        Engine::WaitForSeconds beforeHud(HideHudDelay);
        co_await beforeHud;
        if (EndLevelCelebrationPopup* popup = self.Get()) {
            // The function is copied out because Services returns a temporary that is gone before
            // the call.
            if (const auto hide = popup->Services().HideGameHud) {
                hide();
            }
        }
        Engine::WaitForSeconds beforeHide(HideAfterHudDelay);
        co_await beforeHide;
        if (EndLevelCelebrationPopup* popup = self.Get()) {
            popup->Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        }
    });
}

void EndLevelCelebrationPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                              std::function<EndLevelCelebrationPopupServices()> services) {
    Popups::PopupLayouts::Register<EndLevelCelebrationPopup>(
        loader, "EndLevelCelebrationPopup",
        [services](EndLevelCelebrationPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const Popups::PopupLayouts::Later& later) {
            const std::string what = go.Name() + ".EndLevelCelebrationPopup";
            const Effects::LayoutMembers::Members m{go, c, what, later};
            m.Reference("_coinCounter", popup._coinCounter);
            m.Reference("_shovelCounter", popup._shovelCounter);
            m.Reference("_fakeShovelValue", popup._fakeShovelValue);
            m.Reference("_skipButton", popup._skipButton);
            m.References("_overrideTransforms", popup._overrideTransforms);
            m.Number("delayAutoHide", popup.delayAutoHide);
            m.Number("rewardSequenceAfter", popup.rewardSequenceAfter);
            m.Number("rewardsLandAfter", popup.rewardsLandAfter);
            // The checks are written as negated ranges so that NaN, which fails such comparisons,
            // is rejected too.
            if (!(popup.delayAutoHide >= 0 && popup.delayAutoHide <= MostSeconds)) {
                Popups::PopupLayouts::Fail(what + ".delayAutoHide", "expected seconds from 0 to 60");
            }
            // Below 0 the rewards never land by themselves, and the presentation never starts.
            if (!(popup.rewardsLandAfter <= MostSeconds)) {
                Popups::PopupLayouts::Fail(what + ".rewardsLandAfter", "expected at most 60 seconds");
            }
            if (!(popup.rewardSequenceAfter <= MostSeconds)) {
                Popups::PopupLayouts::Fail(what + ".rewardSequenceAfter", "expected at most 60 seconds");
            }
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
