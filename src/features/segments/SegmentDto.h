#pragma once

// One segment definition of the remote configuration (an element of the "segments" data set): id, display
// name, priority, the range of application version codes it applies to and its property expression.
// Members are the JSON keys; a missing member reads as 0 or absent.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Segments {

struct SegmentDto {
    // 0 and 500 are reserved for the built-in segments.
    std::int32_t id = 0;
    std::optional<std::string> n;
    std::int32_t p = 0;
    // 0 or less: no lower bound.
    std::int32_t vmin = 0;
    // 0 or less: no upper bound.
    std::int32_t vmax = 0;
    std::optional<std::string> e;

    std::int32_t Id() const noexcept { return id; }
    // "Segment_<id>" when the definition has no name.
    std::string Name() const { return n && !n->empty() ? *n : "Segment_" + std::to_string(id); }
    std::int32_t Priority() const noexcept { return p; }
    std::int32_t MinVersionCode() const noexcept { return vmin; }
    std::int32_t MaxVersionCode() const noexcept { return vmax; }
    std::string Expression() const { return e.value_or(std::string()); }
};
CORVELLA_JSON_FIELDS(SegmentDto, id, n, p, vmin, vmax, e)

} // namespace Corvella::Segments
