/*
 * Answers questions about one configured offer by joining the values copied from its record with
 * what the feature holds now. The clock, the group's current offer and its state are asked from
 * the feature on each call, so the answers change with them. The feature is held by a plain
 * pointer and must outlive the offer.
 */
#include "store/features/PersonalOffer.h"

#include "store/features/PersonalOfferFeature.h"

#include "player/record/IPlayer.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Minutes as the configuration gives them, never negative.
std::chrono::minutes ConfiguredMinutes(std::int32_t minutes) {
    return std::chrono::minutes(std::max<std::int32_t>(minutes, 0));
}

} // namespace

UtcTime PersonalOffer::TimeAfter(UtcTime time, std::chrono::minutes span) {
    using std::chrono::floor;
    using std::chrono::minutes;
    // In whole minutes both ends of the clock's range are far from overflowing.
    const minutes room =
        floor<minutes>(UtcTime::max().time_since_epoch()) - floor<minutes>(time.time_since_epoch()) - minutes(1);
    // The extra minute taken off the room covers the part of a minute lost by rounding the time
    // down, so a sum that passes this test cannot overflow. A span ending in the last minutes of
    // the range also gives the maximum.
    if (span >= room) {
        return UtcTime::max();
    }
    // In steps that each fit the clock's own unit.
    constexpr minutes Step(100'000'000);
    // A 64-bit nanosecond clock holds about 153 million minutes on either side of its epoch. From
    // a time near its lower end, a span of 250'000'000 fits the range but not one conversion; it
    // is added as 100'000'000 twice, then 50'000'000.
    while (span > Step) {
        time += Step;
        span -= Step;
    }
    return time + span;
}

std::string PersonalOffer::TriggerName(PersonalOfferTrigger trigger) {
    switch (trigger) {
    case PersonalOfferTrigger::None:
        return "None";
    case PersonalOfferTrigger::Login:
        return "Login";
    case PersonalOfferTrigger::OutOfCoins:
        return "OutOfCoins";
    case PersonalOfferTrigger::TrailOutOfSpins:
        return "TrailOutOfSpins";
    case PersonalOfferTrigger::StoreClose:
        return "StoreClose";
    case PersonalOfferTrigger::LevelCompleted:
        return "LevelCompleted";
    case PersonalOfferTrigger::TaskCompleted:
        return "TaskCompleted";
    case PersonalOfferTrigger::TrailProgressPercent:
        return "TrailProgressPercent";
    case PersonalOfferTrigger::TrailChestReached:
        return "TrailChestReached";
    case PersonalOfferTrigger::TrailFinalChestReached:
        return "TrailFinalChestReached";
    case PersonalOfferTrigger::OutOfBoosters:
        return "OutOfBoosters";
    case PersonalOfferTrigger::InterstitialAdsClosed:
        return "InterstitialAdsClosed";
    case PersonalOfferTrigger::GaeClosed:
        return "GaeClosed";
    case PersonalOfferTrigger::QuestClosed:
        return "QuestClosed";
    case PersonalOfferTrigger::WofSpinned:
        return "WofSpinned";
    case PersonalOfferTrigger::PiggyFilled:
        return "PiggyFilled";
    case PersonalOfferTrigger::AfterPurchase:
        return "AfterPurchase";
    }
    // A value with no case above comes out as its number, 42 as "42", so analytics can still tell
    // such triggers apart.
    return std::to_string(static_cast<std::int32_t>(trigger));
}

PersonalOffer::PersonalOffer(PersonalOfferFeature& feature, std::shared_ptr<const IPlayer> player,
                             const PersonalOfferCampaignDto& record, const std::string& imagesFolder, bool degraded)
    : FeatureCampaignOf(feature, record), feature_(&feature), player_(std::move(player)), groupId_(record.gid),
      minLevel_(record.l), ppoId_(record.ppo), trigger_(record.tr), triggerArg_(record.tx),
      activeInterval_(ConfiguredMinutes(record.tt)), cooldownTime_(ConfiguredMinutes(record.tc)), repeatMode_(record.r),
      showAdsBadge_(record.ads), iconVisibility_(record.m), visualType_(record.vt) {
    // The folder is joined as given, with no separator added: "art/" and "spring" give
    // "art/spring.jpg".
    const bool useDegraded = degraded && record.imgd && !record.imgd->empty();
    imageUrl_ = imagesFolder + (useDegraded ? *record.imgd : record.img.value_or(std::string())) + ".jpg";
}

UtcTime PersonalOffer::Now() const {
    return feature_->Now();
}

bool PersonalOffer::CanActivate() const {
    const UtcTime now = feature_->Now();
    return InWindow(now) && player_ && player_->Level() >= minLevel_;
}

bool PersonalOffer::IsActiveInGameMode(AppModes modes) const noexcept {
    // One shared bit is enough: visibility 5 matches modes 4 but not 2, and a zero on either side
    // matches nothing.
    return (static_cast<std::int32_t>(modes) & static_cast<std::int32_t>(iconVisibility_)) != 0;
}

std::chrono::seconds PersonalOffer::TimeLeftSmart() const {
    const PersonalOfferState* state = nullptr;
    const auto current = feature_->GetActiveOffer(groupId_, state);
    // The group's current offer may be another one, whose start time says nothing about this
    // offer.
    if (state == nullptr || current.get() != this) {
        return std::chrono::seconds::zero();
    }
    // With a start at 12:00, 60 active minutes and an offer end at 12:45, a call at 12:30 gives
    // 900 seconds.
    const UtcTime end = std::min(TimeAfter(state->StartTime(), activeInterval_), EndTime());
    const UtcTime now = feature_->Now();
    if (end <= now) {
        return std::chrono::seconds::zero();
    }
    // The cast drops fractions, so the result is already zero during the last partial second.
    return std::chrono::duration_cast<std::chrono::seconds>(end - now);
}

PersonalOffer::OptionPtr PersonalOffer::PpOption() const {
    const PersonalOfferState* state = nullptr;
    const auto current = feature_->GetActiveOffer(groupId_, state);
    if (state != nullptr && current.get() == this) {
        return state->PaymentOption();
    }
    return feature_->GetPaymentOption(ppoId_);
}

Task<> PersonalOffer::DownloadImageAsync(std::int32_t timeoutSeconds, CancellationToken token) const {
    const auto& download = feature_->Services().DownloadImage;
    if (!download) {
        return Task<>::CompletedTask();
    }
    return download("po_bg_" + std::to_string(Id()), imageUrl_, std::chrono::seconds(std::max(timeoutSeconds, 0)),
                    std::move(token));
}

} // namespace Corvella::Tillora
