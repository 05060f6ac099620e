#pragma once

// The base of every campaign-like configuration record: an id and the segments it applies to under a gate.
// A record without "s" applies to an empty list. Records order by id.

#include "features/segments/ISegmentFilterable.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Corvella::Segments {

struct SegmentFilterableDto : ISegmentFilterable {
    std::int32_t id = 0;
    LogicGate sg = LogicGate::Nop;
    std::optional<std::vector<std::int32_t>> s;

    std::int32_t Id() const noexcept { return id; }
    std::span<const std::int32_t> Segments() const override {
        return s ? std::span<const std::int32_t>(*s) : std::span<const std::int32_t>();
    }
    LogicGate SegmentsGate() const override { return sg; }

    // The ids compared (-1, 0 or 1); 1 for none.
    int CompareTo(const SegmentFilterableDto* other) const noexcept {
        if (other == nullptr) {
            return 1;
        }
        return id < other->id ? -1 : (id > other->id ? 1 : 0);
    }
};
CORVELLA_JSON_FIELDS(SegmentFilterableDto, id, sg, s)

} // namespace Corvella::Segments
