#pragma once

// A snapshot of the player's segment memberships.

#include "features/segments/Segment.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Corvella::Segments {

class ISegmentQuery {
public:
    virtual ~ISegmentQuery() = default;
    // Whether the player is in the segment.
    virtual bool Contains(std::int32_t id) const = 0;
    // The same, giving the member segment.
    virtual bool Contains(std::int32_t id, std::shared_ptr<const Segment>& segment) const = 0;
    // The member segments, highest priority first, and among equal priorities the higher id first. The view
    // stays valid as long as the query.
    virtual std::span<const std::shared_ptr<const Segment>> AsSpan() const = 0;
};

} // namespace Corvella::Segments
