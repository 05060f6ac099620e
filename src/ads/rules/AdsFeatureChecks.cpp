// The ads feature's checks: may a rewarded video or an interstitial show now, in their order, with their
// console lines; the caps left, the cooldowns and the trigger windows.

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

// --- rewarded videos ---

bool AdsFeature::CanShowRewardedVideo(const std::string& placement, bool log, double& ecpm, bool& useHouseVideo) {
    // Both outputs are reset first, so a refusal by an early rule leaves an eCPM of 0 and no house
    // video, not the caller's old values. The rules run in order and the first that fails decides;
    // the budget slot is taken last, so an attempt refused by an earlier rule costs nothing.
    ecpm = 0;
    useHouseVideo = false;
    // Answers false itself, so that a rule can log its reason and refuse in one return.
    const auto skip = [&](std::string_view reason) {
        if (log) {
            Engine::Debug::Log(Prefix("Rewarded video", placement) + std::string(reason));
        }
        return false;
    };
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    if (!InSegments(rvs_, rves_)) {
        return skip(" skipped because of RV segment check");
    }
    // GetNext only asks whether the global budget has room; the slot itself is taken by MoveNext
    // at the end. Without a counter no global budget applies.
    if (rvImpressions_ && !rvImpressions_->GetNext(false)) {
        if (log) {
            Engine::Debug::Log(
                Prefix("Rewarded video", placement) + " skipped because of global RV cap/cooldown (Cooldown: " +
                SpanText(rvImpressions_->CooldownLeft()) + ", Caps: " + std::to_string(rvImpressions_->Impressions()) +
                "/" + std::to_string(rvImpressions_->Cap()) + ")");
        }
        return false;
    }
    if (rvCaps_ && !rvCaps_->IsAllow(placement)) {
        if (log) {
            Engine::Debug::LogWarning(Prefix("Rewarded video", placement) + " skipped because of RV placement caps");
        }
        return false;
    }
    // With the force flag in the editor the provider is not asked: the video counts as available,
    // the eCPM stays 0 and no house video is chosen. Otherwise the provider's ad comes first and a
    // house video stands in only when the provider cannot present one.
    if (!InEditorWithForce()) {
        if (CanPresent(RewardedFormat, placement, &ecpm)) {
        } else if (HasVideos()) {
            useHouseVideo = true;
        } else {
            return skip(" skipped because of provider caps or video availability");
        }
    }
    // Logging marks a real attempt. For a mere query the condition stops before MoveNext, so a
    // button may ask again and again without using up the budget. A slot that cannot be had
    // refuses without a console line.
    if (log && rvImpressions_ && !rvImpressions_->MoveNext(false)) {
        return false;
    }
    return true;
}

bool AdsFeature::CanShowRewardedVideo(const std::string& placement) {
    double ecpm = 0;
    bool house = false;
    return CanShowRewardedVideo(placement, false, ecpm, house);
}

// A true answer may also mean that a house video would play; this overload does not tell the two
// apart.
bool AdsFeature::CanShowRewardedVideo(const std::string& placement, double& ecpm) {
    bool house = false;
    return CanShowRewardedVideo(placement, false, ecpm, house);
}

bool AdsFeature::TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) {
    return CanShowRewardedVideo(placement, ecpm);
}

// Looks only at the segments and the two books, not at whether the feature is enabled or a video
// is loaded, so a positive number does not promise that CanShowRewardedVideo agrees.
std::int32_t AdsFeature::GetAdsLeftUntilCap(const std::string& placement) {
    if (!InSegments(rvs_, rves_)) {
        return 0;
    }
    // Starts from the unlimited value and lets each book that exists lower it: with 5 videos left
    // in the global budget and 2 at the placement the answer is 2. A negative remainder reads as
    // 0.
    std::int64_t left = AdCaps::Unlimited;
    if (rvImpressions_) {
        left = std::min<std::int64_t>(left, rvImpressions_->ImpressionsLeft());
    }
    if (rvCaps_) {
        left = std::min<std::int64_t>(left, rvCaps_->GetAdsLeftUntilCap(placement));
    }
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

// --- interstitials ---

bool AdsFeature::CanShowInterstitial(const std::string& placement, bool log, bool ignoreCooldown, double& ecpm,
                                     bool& useHouseVideo) {
    ecpm = 0;
    useHouseVideo = false;
    const auto line = [&](const std::string& text, bool warning = false) {
        if (log) {
            warning ? Engine::Debug::LogWarning(text) : Engine::Debug::Log(text);
        }
    };
    const auto skip = [&](std::string_view reason) {
        line(Prefix("Interstitial", placement) + std::string(reason));
        return false;
    };
    // 1.
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    // 2.
    const UtcTime now = UtcNow();
    // Asked this early because the cooldown rules below compare the eCPM it fills in. Whether an
    // ad is loaded is judged only in step 12, where a house video may still stand in.
    const bool loaded = CanPresent(InterstitialFormat, placement, &ecpm);
    // 3.
    if (!InSegments(its_, ites_)) {
        return skip(" skipped because of interstitial segment check");
    }
    // 4.
    bool bypass = ignoreCooldown;
    // Ignoring the cooldown skips the placement caps, the cooldown and the check of the global
    // budget, but not the NoAds, VIP, level and frequency rules further down. bypass carries the
    // decision to step 13, where MoveNext receives it.
    if (!ignoreCooldown) {
        // 5.
        if (isCaps_ && !isCaps_->IsAllow(placement)) {
            line(Prefix("Interstitial", placement) + " skipped because of placement interstitial caps", true);
            return false;
        }
        const bool cooldownRunning = nextInterstitialTime_ > UtcTime{} && now < nextInterstitialTime_;
        // 6.
        bool broken = false;
        // Skipped while no interstitial time is recorded, since the elapsed time would then count
        // from the clock's epoch. With a reset eCPM of 20 and 30 seconds, an ad at 25 breaks the
        // cooldown after 45 seconds; after exactly 30 it does not, because that comparison is
        // strict.
        if (lastInterstitialTime_.time_since_epoch().count() >= 1) {
            const double elapsed = std::chrono::duration<double>(now - lastInterstitialTime_).count();
            if (interResetEcpm_ > 0 && ecpm >= interResetEcpm_ && elapsed > interResetSeconds_) {
                bypass = true;
                broken = true;
                // The bypass is already set; the line and the analytics event are kept for real
                // attempts in which a cooldown or the budget was actually in the way.
                if (log && (cooldownRunning || (isImpressions_ && !isImpressions_->GetNext(false)))) {
                    line(Prefix("Interstitial", placement) + " has broken the cooldown because of high eCPM/CD " +
                         NumberText(ecpm) + "/" + Fixed2(elapsed) + "s");
                    if (const auto& analytics = Context()->Analytics()) {
                        analytics->LogEvent("ads_inter_cd_ecpm", {{"ecpm", ecpm}, {"cd", elapsed}});
                    }
                }
            }
        }
        // 7.
        if (!broken) {
            // Without a break there are three outcomes: no running cooldown leaves the decision to
            // the global budget, a running one gives way to an eCPM of at least rvInterResetEcpm_,
            // and anything else refuses. A threshold of 0 switches the exception off.
            if (!cooldownRunning) {
                if (isImpressions_ && !isImpressions_->GetNext(false)) {
                    line(Prefix("Interstitial", placement) +
                         " skipped because of global interstitial cap/cooldown (Cooldown: " +
                         SpanText(isImpressions_->CooldownLeft()) +
                         ", Caps: " + std::to_string(isImpressions_->Impressions()) + "/" +
                         std::to_string(isImpressions_->Cap()) + ")");
                    return false;
                }
                bypass = false;
            } else if (rvInterResetEcpm_ > 0 && ecpm >= rvInterResetEcpm_) {
                bypass = true;
                if (log) {
                    line(Prefix("Interstitial", placement) + " has broken the cooldown because of high eCPM " +
                         NumberText(ecpm));
                    if (const auto& analytics = Context()->Analytics()) {
                        analytics->LogEvent("ads_rv_inter_cd_ecpm", {{"ecpm", ecpm}});
                    }
                }
            } else {
                return skip(" skipped because of interstitial cooldown");
            }
        }
    }
    // 8.
    std::string timeLeft;
    if (HoldsNoAds(true, timeLeft)) {
        line(Prefix("Interstitial", placement) + " skipped because NoAds SKU is present (time left is " + timeLeft +
             ")");
        return false;
    }
    // 9.
    if (HasVipNoAds()) {
        return skip(" skipped because player is VIP Subscriber)");
    }
    // 10.
    if (ConfigExtensions::GetAdsDisableInterstitialsUntilLevelPassed(Config()) && services_.IsInLevel &&
        services_.IsInLevel() && (!services_.LevelsPassedToday || services_.LevelsPassedToday() <= 0)) {
        return skip(" skipped because no levels were passed yet");
    }
    // 11.
    if (placement == "TaskCompleted" && taskCounter_ < taskPeriod_) {
        // With a period of 3 and 1 task counted, 2 are left. RunInterstitial sets the counter back
        // to 0 once an interstitial has run with the period reached.
        line(Prefix("Interstitial", placement) + " skipped because of frequency settings (" +
             std::to_string(static_cast<std::int64_t>(taskPeriod_) - taskCounter_) + " task(s) left)");
        return false;
    }
    // 12.
    if (!InEditorWithForce() && !loaded) {
        if (HasVideos()) {
            useHouseVideo = true;
        } else {
            return skip(" skipped because of IronSource caps or video availability");
        }
    }
    // 13.
    if (log && isImpressions_ && !isImpressions_->MoveNext(bypass)) {
        return false;
    }
    return true;
}

bool AdsFeature::CanShowInterstitial(const std::string& placement, bool ignoreCooldown) {
    double ecpm = 0;
    bool house = false;
    return CanShowInterstitial(placement, false, ignoreCooldown, ecpm, house);
}

bool AdsFeature::CanShowInterstitial(const std::string& placement, double& ecpm) {
    bool house = false;
    return CanShowInterstitial(placement, false, false, ecpm, house);
}

void AdsFeature::ApplyIntersittialCooldown() {
    ApplyInterstitialCooldown(interstitialCooldownSegment_, interstitialCooldown_);
}

void AdsFeature::ApplyRvIntersittialCooldown() {
    ApplyInterstitialCooldown(rvInterstitialCooldownSegment_, rvInterstitialCooldown_);
}

// Both cooldowns, the one after an interstitial and the one after a paid rewarded video, feed the
// same next time. A player outside the segment or a length of 0 leaves it as it was.
void AdsFeature::ApplyInterstitialCooldown(std::int32_t segment, std::chrono::seconds cooldown) {
    const auto query = Query();
    if (!query || !query->Contains(segment) || cooldown.count() <= 0) {
        return;
    }
    const UtcTime candidate = UtcNow() + cooldown;
    // The time only moves later: with the next interstitial at 12:05, a cooldown of 2 minutes
    // applied at 12:00 gives 12:02 and changes nothing, so a short cooldown cannot cut a longer
    // one.
    if (candidate > nextInterstitialTime_) {
        nextInterstitialTime_ = candidate;
        Engine::Debug::Log("[" + std::string(FeatureTag) + "] Interstitial cooldown is updated: " +
                           SpanText(std::chrono::duration_cast<std::chrono::seconds>(candidate.time_since_epoch() +
                                                                                     services_.LocalOffset(candidate)) %
                                    std::chrono::days(1)));
    }
}

bool AdsFeature::TryGetAdsData(const std::string& key, AdsData*& data) {
    data = nullptr;
    if (!IsEnabled()) {
        return false;
    }
    const auto found = windows_.find(key);
    if (found == windows_.end()) {
        return false;
    }
    // Points into the feature's own map, so changes to the window's counter through it are seen by
    // later requests. The caller does not own it.
    data = &found->second;
    const auto query = Query();
    return query && query->Contains(found->second.Segment());
}

} // namespace Corvella::Tillora
