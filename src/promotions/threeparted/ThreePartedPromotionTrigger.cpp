/*
 * Decides when a triggered campaign may be shown, by turning its record into the settings of an
 * ImpressionFilter. Create picks the plain filter or the one that also asks for a player level,
 * and both take their settings from FillFilter when constructed. MoveNext then answers whether
 * this occasion may show the campaign. SaveShows and RestoreShows carry the show count and the
 * last show time through the saved state.
 */
#include "promotions/threeparted/ThreePartedPromotionTrigger.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <chrono>

namespace Corvella::Tillora {

namespace {

// Bit n of the mask stands for the trigger with value n. Values of 16 and more are refused before
// the shift, which would be undefined from 32 on; a negative value becomes a large unsigned one
// and is refused too.
bool InMask(ThreePartedPromotionTrigger trigger, std::uint32_t mask) {
    const auto value = static_cast<std::uint32_t>(trigger);
    return value < 16 && ((mask >> value) & 1U) != 0;
}

} // namespace

bool ThreePartedPromotionTriggerExtensions::IsOneShotTrigger(ThreePartedPromotionTrigger trigger) noexcept {
    return trigger == ThreePartedPromotionTrigger::TaskCompleted ||
           trigger == ThreePartedPromotionTrigger::LocationCompleted;
}

bool ThreePartedPromotionTriggerExtensions::IsUsingSkipAndFrequency(ThreePartedPromotionTrigger trigger) noexcept {
    // Sets bits 1, 4, 5, 6, 14 and 15. The mask of IsPlayerLevelTrigger adds 12 and 13, so those
    // two get a level test but no skip or frequency.
    return InMask(trigger, 0xC072U);
}

bool ThreePartedPromotionTriggerExtensions::IsPlayerLevelTrigger(ThreePartedPromotionTrigger trigger) noexcept {
    return InMask(trigger, 0xF072U);
}

ThreePartedPromotionFilter::ThreePartedPromotionFilter(const PromotionTriggeredCampaignDto& record,
                                                       std::shared_ptr<const ITimeProvider> timeProvider)
    : filter_(std::move(timeProvider)) {
    FillFilter(filter_, record.tr, record.tri, record.trf, record.mic, record.trcd);
}

void ThreePartedPromotionFilter::FillFilter(Filters::ImpressionFilter& filter, ThreePartedPromotionTrigger trigger,
                                            std::int32_t tri, std::int32_t trf, std::int32_t mic, std::int32_t trcd) {
    // A one-shot trigger ignores the record's numbers and returns before the cooldown check, so a
    // negative trcd does not throw here.
    if (ThreePartedPromotionTriggerExtensions::IsOneShotTrigger(trigger)) {
        filter.SetSkipCount(0);
        filter.SetFrequency(1);
        filter.SetTakeCount(1);
        filter.SetCooldown(Filters::ImpressionFilter::Span::zero());
        filter.Reset();
        return;
    }
    if (ThreePartedPromotionTriggerExtensions::IsUsingSkipAndFrequency(trigger)) {
        // tri - 1 without overflow: tri is at most 65536 for a valid skip.
        filter.SetSkipCount(tri < 1 ? 0 : tri - 1);
        filter.SetFrequency(trf < 2 ? 1 : trf);
    } else {
        filter.SetSkipCount(0);
        filter.SetFrequency(1);
    }
    filter.SetTakeCount(mic);
    // Thrown from the constructor, this leaves no filter behind; a direct caller of FillFilter
    // keeps one with skip, frequency and take count already set.
    if (trcd < 0) {
        throw ArgumentOutOfRangeException("Cooldown");
    }
    // Any int32 count of minutes fits the clock's nanoseconds once capped at a century.
    constexpr std::int32_t centuryMinutes = 100 * 366 * 24 * 60;
    // The cap is 52,704,000 minutes, about 3.16e18 nanoseconds, which is below the int64 limit of
    // about 9.22e18; the largest int32 of minutes would be about 1.29e20.
    filter.SetCooldown(std::chrono::duration_cast<Filters::ImpressionFilter::Span>(
        std::chrono::minutes(std::min(trcd, centuryMinutes))));
    filter.Reset();
}

std::unique_ptr<ThreePartedPromotionFilter>
ThreePartedPromotionFilter::Create(const PromotionTriggeredCampaignDto& record,
                                   std::shared_ptr<const ITimeProvider> timeProvider, std::shared_ptr<IPlayer> player) {
    // Only this choice brings in the level test, so a filter built directly as the base class
    // ignores the record's aInt.
    if (ThreePartedPromotionTriggerExtensions::IsPlayerLevelTrigger(record.tr)) {
        return std::make_unique<ThreePartedPromotionPlayerLevelFilter>(record, std::move(timeProvider),
                                                                       std::move(player));
    }
    return std::make_unique<ThreePartedPromotionFilter>(record, std::move(timeProvider));
}

bool ThreePartedPromotionFilter::MoveNext() {
    return filter_.MoveNext();
}

void ThreePartedPromotionFilter::Reset() {
    filter_.Reset();
}

std::optional<UtcTime> ThreePartedPromotionFilter::LastImpressionTime() const {
    const UtcTime last = filter_.LastImpressionTime();
    // UtcTime::min() marks "never shown" inside the filter; SetLastImpressionTime maps an empty
    // value back to it.
    return last == UtcTime::min() ? std::nullopt : std::optional<UtcTime>(last);
}

void ThreePartedPromotionFilter::SetLastImpressionTime(std::optional<UtcTime> value) {
    filter_.SetLastImpressionTime(value.value_or(UtcTime::min()));
}

ThreePartedPromotionPlayerLevelFilter::ThreePartedPromotionPlayerLevelFilter(
    const PromotionTriggeredCampaignDto& record, std::shared_ptr<const ITimeProvider> timeProvider,
    std::shared_ptr<IPlayer> player)
    : ThreePartedPromotionFilter(record, std::move(timeProvider)), player_(std::move(player)),
      minimumLevel_(record.aInt) {}

bool ThreePartedPromotionPlayerLevelFilter::MoveNext() {
    // With a minimum of 10, level 9 is refused and level 10 goes on. A refused occasion never
    // reaches the base filter, so it uses up none of its skips. A missing player fails any
    // positive minimum.
    if (minimumLevel_ > 0 && (!player_ || player_->Level() < minimumLevel_)) {
        return false;
    }
    return ThreePartedPromotionFilter::MoveNext();
}

void ThreePartedPromotionFilter::SaveShows(std::int32_t& ic, std::int64_t& ltt) const {
    ic = Impressions();
    const auto last = LastImpressionTime();
    // 0 stands for "never shown", and RestoreShows reads it that way.
    ltt = last ? DateTimeUtility::ToUnixTimestamp(*last) : 0;
}

void ThreePartedPromotionFilter::RestoreShows(std::int32_t ic, std::int64_t ltt, UtcTime now, Logging::ILogger& log,
                                              const std::string& owner, std::int32_t campaignId) {
    // Count and time are judged separately: a dropped count does not drop the time, nor the other
    // way round.
    if (ic < 0) {
        log.LogWarning("[{0}] Campaign {1}: the saved show count {2} is dropped", owner, campaignId, ic);
    } else {
        SetImpressions(ic);
    }
    const std::optional<UtcTime> last = ltt > 0 ? DateTimeUtility::FromUnixTimestamp(ltt) : std::nullopt;
    // A saved time equal to now is kept; only a later one, as after the clock was set back, is
    // dropped.
    if (last && *last > now) {
        log.LogWarning("[{0}] Campaign {1}: the saved last show {2} is after now and dropped", owner, campaignId, ltt);
        SetLastImpressionTime(std::nullopt);
    } else {
        SetLastImpressionTime(last);
    }
}

} // namespace Corvella::Tillora
