// The ads feature's show flows: a rewarded video and an interstitial (or what stands in for it) from the
// request to the counters, the saved state and the messages.

#include "ads/rules/AdsFeature.h"
#include "ads/rules/AdsFeatureSupport.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/rules/AdsMessages.h"
#include "features/config/ConfigExtensions.h"
#include "features/segments/SegmentExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"

namespace Corvella::Tillora {

using namespace AdsFeatureSupport;

void AdsFeature::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                   std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) {
    ShowRewardedVideo(placement, source, std::move(funnel), std::move(onReward), nullptr);
}

void AdsFeature::ShowRewardedVideo(const std::string& placement, const std::string&, std::shared_ptr<const Funnel>,
                                   std::function<void()> onReward, std::function<void(bool watched)> onClosed) {
    // Needs the feature to be held by a shared_ptr; the flow keeps this reference so that the
    // feature outlives a video still playing.
    auto self = std::static_pointer_cast<AdsFeature>(shared_from_this());
    Task<bool> flow = RunRewarded(self, placement, nullptr, std::move(onReward));
    // A flow that is already finished, such as a refused request, reports to onClosed before this
    // method returns. A caller must therefore have its own state ready before the call.
    if (flow.IsCompleted()) {
        bool watched = false;
        try {
            watched = flow.Result();
        } catch (...) {
            // A failure is logged and reported as not watched, so onClosed still hears of the end.
            Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideo");
        }
        if (onClosed) {
            onClosed(watched);
        }
        return;
    }
    // The lambda captures nothing and takes everything as parameters, because a coroutine copies
    // its parameters into its frame, while captures would die with the temporary lambda at the
    // first suspension.
    Forget([](Task<bool> running, std::function<void(bool)> closed, std::shared_ptr<AdsFeature> owner) -> Task<> {
        bool watched = false;
        try {
            watched = co_await running;
        } catch (...) {
            owner->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideo");
        }
        if (closed) {
            closed(watched);
        }
    }(std::move(flow), std::move(onClosed), self));
}

// The work is done in a static coroutine that receives the feature and the placement by value;
// both must survive the suspensions while the ad plays. The window stays a plain pointer and is
// used only before the first suspension.
Task<bool> AdsFeature::ShowRewardedVideoAsync(std::string placement, AdsData* window, std::function<void()> onReward) {
    return RunRewarded(std::static_pointer_cast<AdsFeature>(shared_from_this()), std::move(placement), window,
                       std::move(onReward));
}

Task<> AdsFeature::ShowInterstitialAsync(std::string placement, AdsData* window, bool ignoreCooldown) {
    return RunInterstitial(std::static_pointer_cast<AdsFeature>(shared_from_this()), std::move(placement), window,
                           ignoreCooldown);
}

std::int32_t AdsFeature::AppOpenRewardCoins() const {
    std::int32_t coins = 0;
    // Returns a literal 0 on failure, so nothing a failed parse may have left in coins gets out.
    if (const auto text = ReadTextOf(Config(), "app_open_reward_coins"); !text || !ParseNumber(*text, coins)) {
        return 0;
    }
    return coins;
}

bool AdsFeature::TryGetTaskCompletedEcpmThreshold(double& threshold) const {
    const auto text = ConfigExtensions::GetTaskCompletedValuesSegmeted(Config());
    const auto query = Query();
    std::string_view value;
    double parsed = 0;
    // Text and query are tested before they are dereferenced, so the order matters. The result
    // goes through a local, which leaves the caller's threshold untouched when the answer is
    // false.
    if (!text || !query || !AppTools::TryGetSegmentedValue(*text, *query, value) || !ParseNumber(value, parsed)) {
        return false;
    }
    threshold = parsed;
    return true;
}

void AdsFeature::SaveRecordNow() const {
    if (services_.SaveNow) {
        services_.SaveNow();
    }
}

namespace {

// Marks the feature as presenting a full-screen ad while it lives; its end is the feature clock's now.
class FullScreenPresentation final {
public:
    FullScreenPresentation(std::int32_t& presenting, std::optional<UtcTime>& ended, std::function<UtcTime()> now)
        : presenting_(presenting), ended_(ended), now_(std::move(now)) {
        // A count and not a flag: if two presentations overlap, the end of the first brings it
        // from 2 to 1 and the feature still reports a full-screen ad.
        ++presenting_;
    }
    // A copy would decrement the count a second time when it is destroyed.
    FullScreenPresentation(const FullScreenPresentation&) = delete;
    FullScreenPresentation& operator=(const FullScreenPresentation&) = delete;
    // Runs when the flow resets the optional and also when an exception unwinds it, so a failed ad
    // cannot leave the feature marked as presenting.
    ~FullScreenPresentation() {
        --presenting_;
        ended_ = now_();
    }

private:
    std::int32_t& presenting_;
    std::optional<UtcTime>& ended_;
    std::function<UtcTime()> now_;
};

} // namespace

// An exception from a placement's actions is logged and goes no further, so the show flow that
// raised it can still finish its own steps.
void AdsFeature::RaisePlacement(const std::string& id, std::shared_ptr<PlacementArgs> args) {
    try {
        placements_->Invoke(id, std::move(args));
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

Task<bool> AdsFeature::RunRewarded(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                   std::function<void()> onReward) {
    // A second request while one runs (a double tap) books nothing.
    if (self->rewardedRunning_) {
        co_return false;
    }
    double ecpm = 0;
    bool house = false;
    // Logging is on here, so passing this check has already taken a slot of the global budget.
    // Code that only wants to know should call one of the public checks.
    if (!self->CanShowRewardedVideo(placement, true, ecpm, house)) {
        co_return false;
    }
    // Nothing suspends between the test of this flag and this line, so on the main thread no
    // second request can slip in between.
    self->rewardedRunning_ = true;
    // Clears the flag on each way out of the coroutine. It does so only when the body is left, so
    // a rewarded video requested directly from onReward, a message handler or a
    // "RewardedAdsCompleted" action is still refused.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{self->rewardedRunning_};
    // A rewarded video is not held back by the window's frequency; it starts the window's count
    // afresh for later interstitials.
    if (window != nullptr) {
        window->SetAdsShownCounter(0);
    }
    // Exactly once across a kill: the cap book is booked here for the checks that follow, but it reaches the
    // player record only with the outcome. A paid video's grant (onReward), the count of paid videos and the
    // cap book are one change of the record, written to the save file (SaveNow) before the message and
    // "RewardedAdsCompleted" tell anyone of the reward. A kill before that write pays and books nothing (the
    // video is watched again); after it, both stay.
    if (self->rvCaps_) {
        self->rvCaps_->AddWatched(placement);
    }
    bool reward = false;
    // Tells a failure before the state was saved from one after it, such as in SaveNow or in a
    // message handler, which needs no second SaveFeatureState.
    bool saved = false;
    try {
        std::optional<FullScreenPresentation> presentation;
        presentation.emplace(self->presenting_, self->lastPresentationEnd_,
                             [owner = self.get()] { return owner->UtcNow(); });
        // A visible banner is taken down for the length of the house video. The error is held back
        // instead of leaving at once, so that the banner returns after a failure too; it is
        // presented only if nothing else has shown it meanwhile.
        if (house && self->videoService_) {
            const auto banner = self->Group(BannerFormat);
            const bool restore = banner && Ads::AdExtensions::IsVisible(*banner);
            if (restore) {
                Ads::AdExtensions::DismissBanner(*self->presenter_);
            }
            std::exception_ptr error;
            try {
                reward = co_await self->videoService_->PlayRewardedAsync(placement);
            } catch (...) {
                error = std::current_exception();
            }
            if (restore && !Ads::AdExtensions::IsVisible(*banner)) {
                Ads::AdExtensions::PresentBanner(*self->presenter_);
            }
            if (error) {
                std::rethrow_exception(error);
            }
        } else {
            const std::shared_ptr<Ads::AdPresentResult> result = Ads::AdExtensions::PresentRewardedVideo(
                *self->presenter_, placement, std::nullopt, CancellationToken());
            if (result) {
                if (result->OriginalAdUnit() && Ads::AdExtensions::IsInterstitial(*result->OriginalAdUnit()) &&
                    self->interRvFilter_) {
                    self->interRvFilter_->MoveNext();
                }
                // Without a result nothing was presented and reward stays false.
                reward = co_await *result;
            }
        }
        // Ends the presentation before the grant and the messages, so that the recorded end is the
        // ad's own and the callbacks no longer find this ad presenting.
        presentation.reset();
        if (reward) {
            // Pushes the next interstitial back, so that one does not follow directly on a video
            // the player has just watched.
            self->ApplyRvIntersittialCooldown();
            // A grant that fails counts no paid video.
            if (onReward) {
                onReward();
            }
            ++self->rvCounter_;
            if (const auto& analytics = self->Context()->Analytics()) {
                analytics->LogEvent("ads_rewarded", {});
            }
        }
        // The state must be put into the player record before SaveNow writes that record to the
        // file; in the other order the file would lack the new count and the cap booking. An
        // unpaid video does not force a write.
        self->SaveFeatureState();
        saved = true;
        if (reward && self->services_.SaveNow) {
            self->services_.SaveNow();
        }
        if (const auto messenger = self->Messenger()) {
            RewardedVideoCompletedMessage message(placement, reward, self->rvCounter_);
            MessengerExtensions::Send(*messenger, message);
        }
    } catch (...) {
        self->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideoAsync");
    }
    if (!saved) {
        // The play failed: the booking stays, as it would have without the failure.
        self->SaveFeatureState();
    }
    // Set after a failure as well, and at the end of the ad, so the time spent watching does not
    // count towards the budget's cooldown.
    if (self->rvImpressions_) {
        self->rvImpressions_->SetImpressionTime(self->UtcNow());
    }
    // Raised for an unpaid video too; the argument tells the actions which it was.
    self->RaisePlacement("RewardedAdsCompleted", std::make_shared<PlacementArgs>(reward));
    co_return reward;
}

Task<> AdsFeature::RunInterstitial(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                   bool ignoreCooldown) {
    double ecpm = 0;
    bool house = false;
    if (!self->CanShowInterstitial(placement, true, ignoreCooldown, ecpm, house)) {
        co_return;
    }
    if (window != nullptr) {
        // With a frequency of 3 the first two requests only raise the counter to 1 and 2; the
        // third finds 2 + 1 not below 3, sets it to 0 and goes on to show. A frequency of 0 or 1
        // holds nothing back. The sum is 64 bits wide, so a very large counter cannot overflow.
        if (static_cast<std::int64_t>(window->AdsShownCounter()) + 1 < window->Frequency()) {
            window->IncrementAdsShownCounter();
            self->SaveFeatureState();
            co_return;
        }
        window->SetAdsShownCounter(0);
        self->SaveFeatureState();
    }
    // Unlike with a rewarded video, the booking is saved before the ad plays: no grant has to
    // reach the record together with it. It stays when the play fails.
    if (self->isCaps_) {
        self->isCaps_->AddWatched(placement);
        self->SaveFeatureState();
    }
    try {
        std::optional<FullScreenPresentation> presentation;
        presentation.emplace(self->presenting_, self->lastPresentationEnd_,
                             [owner = self.get()] { return owner->UtcNow(); });
        if (house && self->videoService_) {
            // The same banner handling as in RunRewarded: dismiss, play, restore, and only then
            // pass an error on.
            const auto banner = self->Group(BannerFormat);
            const bool restore = banner && Ads::AdExtensions::IsVisible(*banner);
            if (restore) {
                Ads::AdExtensions::DismissBanner(*self->presenter_);
            }
            std::exception_ptr error;
            try {
                co_await self->videoService_->PlayInterstitialAsync(placement);
            } catch (...) {
                error = std::current_exception();
            }
            if (restore && !Ads::AdExtensions::IsVisible(*banner)) {
                Ads::AdExtensions::PresentBanner(*self->presenter_);
            }
            if (error) {
                std::rethrow_exception(error);
            }
        } else if (self->inappAction_ && self->inappMessageId_ > 0 && self->inappEcpm_ > 0 && self->inappEcpm_ > ecpm) {
            // The in-app message takes the interstitial's place when its threshold is above the
            // ad's eCPM: 12 against 8 shows the message, 12 against 12 the ad.
            co_await self->inappAction_(self->inappMessageId_);
        } else {
            // Only the "GameUnpaused" placement can turn into an app-open ad, and only for players
            // in the configured segments; everyone else gets the usual interstitial there.
            const bool appOpen =
                placement == "GameUnpaused" &&
                IsPlayerSegmentAny(ReadTextOf(self->Config(), "app_open_on_unpaused_segments"), *self->Query());
            if (!appOpen) {
                const std::shared_ptr<Ads::AdPresentResult> result = Ads::AdExtensions::PresentInterstitial(
                    *self->presenter_, placement, std::nullopt, CancellationToken());
                if (result) {
                    co_await *result;
                    // The presenter may fill an interstitial request with a rewarded unit; the
                    // reward action then runs once the ad has ended.
                    if (self->rewardAction_ && result->AdUnit() && Ads::AdExtensions::IsRewarded(*result->AdUnit())) {
                        co_await self->rewardAction_();
                    }
                }
            } else {
                // In seconds as doubles: a start never recorded (the earliest time) or a saved one from far
                // away must not overflow the subtraction; it reads as long ago.
                const double elapsed =
                    std::chrono::duration<double>(self->UtcNow().time_since_epoch()).count() -
                    std::chrono::duration<double>(self->Player()->LastSessionStartTime().time_since_epoch()).count();
                // Without the key the delay stays 0, and any session start in the past is long
                // enough ago.
                std::int32_t delay = 0;
                std::string text;
                if (const IReadOnlyKeyValueStorage* config = self->Config();
                    config != nullptr && config->TryGetValue("app_open_on_unpaused_delay_seconds", text)) {
                    ParseNumber(text, delay);
                }
                // The time must exceed the delay: with 30 seconds configured, 30.0 is refused and
                // 30.5 passes.
                if (Ads::AdExtensions::CanPresentAppOpen(*self->presenter_, Ads::AdPlacement(placement)) &&
                    elapsed > delay) {
                    if (const auto result = Ads::AdExtensions::PresentAppOpen(*self->presenter_, placement,
                                                                              std::nullopt, CancellationToken())) {
                        co_await *result;
                    }
                }
            }
        }
        // Each branch that ends without an exception arrives here, so a house video and an in-app
        // message count as interstitials too.
        presentation.reset();
        ++self->interCounter_;
        ++self->mrecCounter_;
        // Taken at the end of the ad; the high eCPM rule in CanShowInterstitial measures its
        // elapsed time from here.
        self->lastInterstitialTime_ = self->UtcNow();
        self->SaveFeatureState();
        // A counter is cleared only when its period was reached: with a period of 3, a count of 4
        // goes to 0 but a count of 2 stays, so an interstitial at another placement does not wipe
        // the progress made so far.
        if (self->levelCounter_ >= self->levelPeriod_) {
            self->levelCounter_ = 0;
        }
        if (self->taskCounter_ >= self->taskPeriod_) {
            self->taskCounter_ = 0;
        }
        self->ApplyIntersittialCooldown();
        if (const auto messenger = self->Messenger()) {
            InterstitialCompletedMessage message(placement, self->interCounter_);
            MessengerExtensions::Send(*messenger, message);
        }
        // Inside the try, so after a failed ad neither the message nor this placement is raised,
        // whereas a rewarded flow raises its placement in both cases.
        self->RaisePlacement("InterstitialAdsClosed", nullptr);
    } catch (...) {
        self->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowInterstitialAsync");
    }
    // Outside the try, so the budget's cooldown starts after a failed attempt as well.
    if (self->isImpressions_) {
        self->isImpressions_->SetImpressionTime(self->UtcNow());
    }
}

// Takes a slot only for a real attempt. With log false, or without a budget, the answer is true
// and nothing is counted.
bool AdsFeature::UpdateRvFilter(bool log) {
    return !log || !rvImpressions_ || rvImpressions_->MoveNext(false);
}

bool AdsFeature::UpdateIsFilter(bool log, bool ignoreCooldown) {
    return !log || !isImpressions_ || isImpressions_->MoveNext(ignoreCooldown);
}

} // namespace Corvella::Tillora
