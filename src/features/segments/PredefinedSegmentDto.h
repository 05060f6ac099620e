#pragma once

// One server segment the player belongs to, as the segment service answers it: id, priority and the end
// of the membership in Unix seconds.

#include "features/segments/Segment.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>

namespace Corvella::Segments {

struct PredefinedSegmentDto {
    std::int32_t id = 0;
    std::int32_t p = 0;
    std::int64_t ex = 0;

    std::int32_t Id() const noexcept { return id; }
    std::int32_t Priority() const noexcept { return p; }

    // An expiring segment named "PredefinedSegment_<id>" that ends at "ex". An "ex" of 0 or less, or one
    // beyond the dates the clock can hold, ends at the smallest instant: such a segment is never a member.
    std::shared_ptr<const Segment> ToSegment() const;
};
CORVELLA_JSON_FIELDS(PredefinedSegmentDto, id, p, ex)

} // namespace Corvella::Segments
