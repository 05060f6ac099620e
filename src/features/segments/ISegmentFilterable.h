#pragma once

// An item that applies to some segments: campaigns, ad rules, configuration records. It applies to the
// player when the player's memberships satisfy the gate over its ids (SegmentExtensions::Contains).

#include "features/segments/LogicGate.h"

#include <cstdint>
#include <span>

namespace Corvella::Segments {

class ISegmentFilterable {
public:
    virtual ~ISegmentFilterable() = default;
    // The segment ids; empty when the item has none.
    virtual std::span<const std::int32_t> Segments() const = 0;
    virtual LogicGate SegmentsGate() const = 0;
};

} // namespace Corvella::Segments
