#pragma once

// The per-placement daily caps of one ad format. Each placement has a list of cap entries by segment; the
// entry the player's segments pick (gate Or; the best-ranked matching segment, ties to the entry listed
// first) gives the most shows per local calendar day, and a cap of 0 bans the placement. The book counts
// the shows of its day. The checks read the counts as they are; only AddWatched and GetSerializableState roll
// the day over, so an app running across midnight keeps refusing until one of them runs. Counts saved on
// another day are not restored.
//
//   AdCaps book(entries, segments, clock, LocalDay::SystemOffset, state);
//   if (book.IsAllow("OutOfMoves")) { ...; book.AddWatched("OutOfMoves"); }

#include "ads/rules/AdsFeatureState.h"

#include "features/segments/ISegmentFilterable.h"
#include "features/segments/ISegmentQuery.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// The local calendar day of a UTC time, through an injected offset of local time from UTC.
struct LocalDay {
    using Offset = std::function<std::chrono::seconds(UtcTime)>;

    // The machine's time zone.
    static std::chrono::seconds SystemOffset(UtcTime time);
    // Days since 1970-01-01 of the local date of the time.
    static std::int64_t DayOf(UtcTime time, const Offset& offset);
    // The UTC time of the local midnight that begins the day.
    static UtcTime MidnightOf(std::int64_t day, const Offset& offset);
};

// One cap entry: the placement, its segments (any one of them admits the player), its cap per day, and its
// place in the configuration.
struct AdCapsInfo final : Segments::ISegmentFilterable {
    AdCapsInfo(std::string placement, std::vector<std::int32_t> segments, std::int32_t cap, std::int32_t ordinal)
        : Placement(std::move(placement)), SegmentIds(std::move(segments)), Cap(cap), Ordinal(ordinal) {}

    std::span<const std::int32_t> Segments() const override { return SegmentIds; }
    Segments::LogicGate SegmentsGate() const override { return Segments::LogicGate::Or; }
    std::strong_ordering operator<=>(const AdCapsInfo& other) const { return Ordinal <=> other.Ordinal; }
    bool operator==(const AdCapsInfo& other) const { return Ordinal == other.Ordinal; }

    std::string Placement;
    std::vector<std::int32_t> SegmentIds;
    std::int32_t Cap;
    std::int32_t Ordinal;
};

// One cooldown entry: its segments (any one admits), the cooldown in seconds, its place in the configuration.
struct AdCooldownInfo final : Segments::ISegmentFilterable {
    AdCooldownInfo(std::vector<std::int32_t> segments, std::int32_t cooldown, std::int32_t ordinal)
        : SegmentIds(std::move(segments)), Cooldown(cooldown), Ordinal(ordinal) {}

    std::span<const std::int32_t> Segments() const override { return SegmentIds; }
    Segments::LogicGate SegmentsGate() const override { return Segments::LogicGate::Or; }
    std::strong_ordering operator<=>(const AdCooldownInfo& other) const { return Ordinal <=> other.Ordinal; }
    bool operator==(const AdCooldownInfo& other) const { return Ordinal == other.Ordinal; }

    std::vector<std::int32_t> SegmentIds;
    std::int32_t Cooldown;
    std::int32_t Ordinal;
};

class AdCaps {
public:
    static constexpr std::int32_t Unlimited = std::numeric_limits<std::int32_t>::max();

    // Groups the entries by placement (in their order) and restores the saved counts when the saved day is
    // today's local day.
    AdCaps(const std::vector<AdCapsInfo>& caps, std::shared_ptr<Segments::ISegmentQueryable> segments,
           std::shared_ptr<const IClock> clock, LocalDay::Offset localOffset, const AdCapsState& state);

    bool IsAllow(std::string_view placement) const;
    // Unlimited without an entry for the player; else the cap less today's count, never below 0.
    std::int32_t GetAdsLeftUntilCap(std::string_view placement) const;
    void AddWatched(const std::string& placement);
    void CleanOutdatedHistory();
    AdCapsState GetSerializableState();

    std::int64_t Day() const noexcept { return day_; }

private:
    const AdCapsInfo* Pick(std::string_view placement) const;
    std::int32_t CountOf(std::string_view placement) const;
    std::int64_t Today() const;

    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::shared_ptr<const IClock> clock_;
    LocalDay::Offset localOffset_;
    std::map<std::string, std::int32_t, std::less<>> history_;
    std::map<std::string, std::vector<AdCapsInfo>, std::less<>> caps_;
    std::int64_t day_ = 0;
};

} // namespace Corvella::Tillora
