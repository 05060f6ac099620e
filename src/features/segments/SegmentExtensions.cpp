/*
 * Answers whether a query's members satisfy a list of segment ids under a gate, optionally
 * reporting a member segment. Both gated forms hand lazy tests to ApplyLogicGate, so at most one
 * scan of the list runs per call. The plain tests ask query.Contains; the reporting ones ask
 * query.Find, because ranking needs the segment itself.
 */
#include "features/segments/SegmentExtensions.h"

namespace Corvella::Segments {

namespace {

// The higher-ranked of the two (either may be null).
const Segment* Higher(const Segment* best, const Segment* candidate) noexcept {
    // The candidate is dereferenced once best is set, so callers pass only members they found. A
    // tie keeps the earlier one.
    return best == nullptr || candidate->CompareTo(best) > 0 ? candidate : best;
}

} // namespace

bool SegmentExtensions::ContainsAll(const ISegmentQuery& query, Ids ids) {
    for (const std::int32_t id : ids) {
        if (!query.Contains(id)) {
            return false;
        }
    }
    return true;
}

bool SegmentExtensions::ContainsAny(const ISegmentQuery& query, Ids ids) {
    for (const std::int32_t id : ids) {
        if (query.Contains(id)) {
            return true;
        }
    }
    return false;
}

bool SegmentExtensions::ContainsOne(const ISegmentQuery& query, Ids ids) {
    // Counts list entries, not distinct ids: if 7 is a member, the list {7, 7} gives 2 and the
    // test fails.
    int members = 0;
    for (const std::int32_t id : ids) {
        if (query.Contains(id)) {
            ++members;
        }
    }
    return members == 1;
}

bool SegmentExtensions::Contains(const ISegmentQuery& query, Ids ids, LogicGate gate) {
    return ApplyLogicGate(
        gate, [&] { return ContainsAll(query, ids); }, [&] { return ContainsAny(query, ids); },
        [&] { return ContainsOne(query, ids); });
}

bool SegmentExtensions::ContainsAll(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment) {
    topPrioritySegment = nullptr;
    // Kept local until the whole list has passed, so a miss after earlier hits still leaves the
    // caller's pointer null.
    const Segment* best = nullptr;
    for (const std::int32_t id : ids) {
        const Segment* member = query.Find(id);
        if (member == nullptr) {
            return false;
        }
        best = Higher(best, member);
    }
    topPrioritySegment = best;
    return true;
}

bool SegmentExtensions::ContainsAny(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment) {
    const Segment* best = nullptr;
    // A hit doesn't end the scan, since a later id may rank higher: with members of priority 1 and
    // then 4, the second is reported.
    for (const std::int32_t id : ids) {
        if (const Segment* member = query.Find(id)) {
            best = Higher(best, member);
        }
    }
    topPrioritySegment = best;
    return best != nullptr;
}

bool SegmentExtensions::ContainsOne(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment) {
    const Segment* single = nullptr;
    int members = 0;
    for (const std::int32_t id : ids) {
        if (const Segment* member = query.Find(id)) {
            single = member;
            ++members;
        }
    }
    // The last hit overwrites earlier ones, so it is meaningful only when the count is 1.
    topPrioritySegment = members == 1 ? single : nullptr;
    return members == 1;
}

bool SegmentExtensions::Contains(const ISegmentQuery& query, Ids ids, LogicGate gate,
                                 const Segment*& topPrioritySegment) {
    // A gate without a test runs none of the lambdas, so the caller's old pointer must be cleared
    // here.
    topPrioritySegment = nullptr;
    return ApplyLogicGate(
        gate, [&] { return ContainsAll(query, ids, topPrioritySegment); },
        [&] { return ContainsAny(query, ids, topPrioritySegment); },
        [&] { return ContainsOne(query, ids, topPrioritySegment); });
}

} // namespace Corvella::Segments
