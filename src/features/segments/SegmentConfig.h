#pragma once

// The "segments" data set of the remote configuration: the segment definitions, in the order the
// configuration lists them. Absent entries are kept as none; readers skip them.

#include "features/segments/SegmentDto.h"

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"

#include <optional>
#include <vector>

namespace Corvella::Segments {

struct SegmentConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"segments"};

    std::optional<std::vector<std::optional<SegmentDto>>> segments;
};
CORVELLA_JSON_DERIVED_FIELDS(SegmentConfig, Data::StructuredData, segments)

} // namespace Corvella::Segments
