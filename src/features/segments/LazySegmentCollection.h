#pragma once

// The registered segments (always with the built-in All and None) and the snapshot of the player's
// memberships they give.
//
// Query hands out the current snapshot and rebuilds it first when it is stale (after Add, a Remove that
// removed something, Clear, Invalidate, or a change of the white- or blacklist) or when more than the update
// interval (1000 ms) has passed on the injected clock's millisecond ticks since the last rebuild. A rebuild
// evaluates every registered segment at the clock's current UTC time; when the members come out as exactly
// the same segment objects as before, the previous snapshot object is kept (with its sorted members), so
// holders can tell "nothing changed" by identity. A segment replaced by another object (a new priority, a
// new expiry) always gives a new snapshot.
//
// Main thread only; no locks. Snapshots themselves are immutable and may be read anywhere.
//
//   LazySegmentCollection segments(clock);
//   segments.Add(Segment::FromValue(12, "Payers", 5, true));
//   auto query = segments.Query();               // contains 0 and 12, not 500

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/ISegmentQuery.h"
#include "features/segments/SegmentExpressionContext.h"
#include "features/segments/SegmentSet.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Segments {

class LazySegmentCollection : public ISegmentQueryManager {
public:
    static constexpr std::int32_t DefaultUpdateIntervalMs = 1000;

    // ArgumentNullException "clock". An interval below 1 rebuilds only when the snapshot is stale.
    explicit LazySegmentCollection(std::shared_ptr<IClock> clock,
                                   std::int32_t updateIntervalMs = DefaultUpdateIntervalMs);
    ~LazySegmentCollection() override;
    LazySegmentCollection(const LazySegmentCollection&) = delete;
    LazySegmentCollection& operator=(const LazySegmentCollection&) = delete;

    // The current snapshot, rebuilt first when needed. A segment whose evaluation comes back to itself stops
    // the rebuild with InvalidOperationException "Recursion while evaluating segment <id>." (the previous
    // snapshot stays current; the next rebuild follows the update interval).
    std::shared_ptr<const ISegmentQuery> Query() override;
    void Invalidate() override { needUpdate_ = true; }

    // Registers the segment. ArgumentNullException "segment"; ArgumentException "segment" for ids 0 and 500
    // ("Standard segments 0 and 500 are implicitly added to the collection.") and for an id already
    // registered.
    void Add(std::shared_ptr<const Segment> segment);
    // False for 0, 500 and ids not registered.
    bool Remove(std::int32_t segmentId);
    // By the segment's id; ArgumentNullException "segment".
    bool Remove(const std::shared_ptr<const Segment>& segment);
    bool Contains(std::int32_t segmentId) const { return segments_.contains(segmentId); }
    bool Contains(const Segment& segment) const { return Contains(segment.Id()); }
    bool TryGetValue(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const;
    // The registered segments, the built-in ones included.
    std::int32_t Count() const noexcept { return segments_.Count(); }
    bool IsReadOnly() const noexcept { return false; }
    // The registered segments in registration order.
    std::vector<std::shared_ptr<const Segment>> Segments() const;
    void CopyTo(std::vector<std::shared_ptr<const Segment>>& array) const;
    // Leaves only All and None, drops the white- and blacklist and marks the snapshot stale.
    void Clear();

    static bool IsStandardSegment(std::int32_t segmentId) noexcept {
        return segmentId == Segment::AllId || segmentId == Segment::NoneId;
    }

    // Ids forced into the snapshot (a registered segment of that id, else a constant member of priority 0)
    // and ids forced out of it. Made on first use; Clear drops them.
    SegmentSet& Whitelist();
    SegmentSet& Blacklist();

    std::int32_t UpdateIntervalMs() const noexcept { return updateIntervalMs_; }

protected:
    const std::shared_ptr<IClock>& Clock() const noexcept { return clock_; }

private:
    void AddStandardSegments();
    void Rebuild();

    std::shared_ptr<IClock> clock_;
    SegmentMap segments_;
    std::vector<std::shared_ptr<const Segment>> tempSegments_;
    SegmentExpressionContext expressionContext_{segments_};
    std::int32_t updateIntervalMs_;
    std::unique_ptr<SegmentSet> segmentWhitelist_;
    std::unique_ptr<SegmentSet> segmentBlacklist_;
    std::shared_ptr<const DefaultSegmentQuery> queryState_;
    bool needUpdate_ = true;
    std::int32_t lastUpdateTs_ = 0;
};

} // namespace Corvella::Segments
