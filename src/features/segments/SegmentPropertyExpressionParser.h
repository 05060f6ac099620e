#pragma once

// Turns a segment definition's expression text into a segment:
// 1. "pe$<body>" (exact letter case): a property expression; a body that TryParsePropertyExpression accepts
//    gives a PropertyExpressionSegment with its gate and terms, anything else a segment that is always false.
// 2. "true" in any letter case (the whole text, no trimming): always true.
// 3. Anything else, the empty text included: always false.
// An empty name becomes "Segment_<id>". Text that does not follow the grammar is not an error; an error
// thrown by a property kind's factory passes through.
//
//   auto newcomers = SegmentPropertyExpressionParser::ParseSegment(2, "Newcomers", 10, "pe$and|LevelRange:1-20",
//                                                                  &properties);

#include "features/segments/LogicGate.h"
#include "features/segments/Segment.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Corvella::Segments {

struct SegmentPropertyExpressionParser {
    // A segment defined by property terms under a gate. And stops at the first false term, Or at the first
    // true one, Xor evaluates all and holds for exactly one true term; Nand, Nor and Xnor are their negations;
    // other gates are false.
    class PropertyExpressionSegment final : public Segment {
    public:
        PropertyExpressionSegment(std::int32_t id, std::string name, std::int32_t priority, LogicGate gate,
                                  SegmentPropertySlice terms)
            : Segment(id, std::move(name), priority), gate_(gate), terms_(std::move(terms)) {}

        bool Evaluate(const ISegmentExpressionContext& context) const override;
        LogicGate Gate() const noexcept { return gate_; }
        std::span<const SegmentPropertyPtr> Terms() const noexcept { return terms_.Span(); }

    private:
        LogicGate gate_;
        SegmentPropertySlice terms_;
    };

    static std::shared_ptr<const Segment> ParseSegment(std::int32_t segmentId, std::string_view name,
                                                       std::int32_t priority, std::string_view expression,
                                                       SegmentPropertyExpressionFactory* propFactory);
};

} // namespace Corvella::Segments
