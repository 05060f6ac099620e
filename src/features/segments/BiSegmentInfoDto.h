#pragma once

// The segment service's answer: the server segments the player is in, the player's BI properties and the
// acquisition source (empty or missing while unknown). Absent arrays stay absent; entries may be null.

#include "features/segments/BiPropertyDto.h"
#include "features/segments/PredefinedSegmentDto.h"

#include "framework/json/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Segments {

struct BiSegmentInfoDto {
    std::optional<std::vector<std::optional<PredefinedSegmentDto>>> segments;
    std::optional<std::vector<std::optional<BiPropertyDto>>> properties;
    std::optional<std::string> aq_source;

    bool HasAcquisitionSource() const noexcept { return aq_source.has_value() && !aq_source->empty(); }
};
CORVELLA_JSON_FIELDS(BiSegmentInfoDto, segments, properties, aq_source)

} // namespace Corvella::Segments
