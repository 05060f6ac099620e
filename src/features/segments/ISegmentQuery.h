#pragma once

// The read side of segments: a snapshot of the player's memberships (ISegmentQuery), where the current
// snapshot comes from (ISegmentQueryable), and the owner that can mark it stale (ISegmentQueryManager).

#include "features/segments/Segment.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Corvella::Segments {

// A snapshot of the player's memberships; it never changes once made.
class ISegmentQuery {
public:
    virtual ~ISegmentQuery() = default;
    // Whether the player is in the segment.
    virtual bool Contains(std::int32_t id) const = 0;
    // The same, giving the member segment.
    virtual bool Contains(std::int32_t id, std::shared_ptr<const Segment>& segment) const = 0;
    // The member segment of the id, or null. The pointer stays valid as long as the query; this is the cheap
    // form for code that ranks matches within one query (SegmentExtensions).
    virtual const Segment* Find(std::int32_t id) const = 0;
    // The member segments, highest priority first, and among equal priorities the higher id first. The view
    // stays valid as long as the query.
    virtual std::span<const std::shared_ptr<const Segment>> AsSpan() const = 0;
};

class ISegmentQueryable {
public:
    virtual ~ISegmentQueryable() = default;
    // The current snapshot (never null).
    virtual std::shared_ptr<const ISegmentQuery> Query() = 0;
};

class ISegmentQueryManager : public ISegmentQueryable {
public:
    // Marks the snapshot stale: the next Query evaluates the segments again.
    virtual void Invalidate() = 0;
};

} // namespace Corvella::Segments
