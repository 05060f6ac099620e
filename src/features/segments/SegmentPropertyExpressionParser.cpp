/*
 * Builds a segment from its definition text and evaluates the ones made of property terms.
 * ParseSegment strips the prefix and leaves the body to TryParsePropertyExpression, which returns
 * the gate and a slice of terms that the new segment then owns. Evaluate later runs those terms
 * through the test that fits the gate. Text that is refused still gives a segment, one that is
 * constantly false, so callers need no separate error path for it.
 */
#include "features/segments/SegmentPropertyExpressionParser.h"

#include "features/segments/SegmentPropertyExpressionUtility.h"
#include "framework/core/AsciiText.h"

namespace Corvella::Segments {

namespace {

constexpr std::string_view PropertyExpressionPrefix = "pe$";

// True for no terms, but ParseSegment never builds a segment without at least one.
bool AllHold(std::span<const SegmentPropertyPtr> terms, const ISegmentExpressionContext& context) {
    for (const auto& term : terms) {
        if (!term->Evaluate(context)) {
            return false;
        }
    }
    return true;
}

bool AnyHolds(std::span<const SegmentPropertyPtr> terms, const ISegmentExpressionContext& context) {
    for (const auto& term : terms) {
        if (term->Evaluate(context)) {
            return true;
        }
    }
    return false;
}

// Counts the true terms instead of chaining xor, which would also hold for three of them.
bool OneHolds(std::span<const SegmentPropertyPtr> terms, const ISegmentExpressionContext& context) {
    int count = 0;
    for (const auto& term : terms) {
        count += term->Evaluate(context) ? 1 : 0;
    }
    return count == 1;
}

} // namespace

bool SegmentPropertyExpressionParser::PropertyExpressionSegment::Evaluate(
    const ISegmentExpressionContext& context) const {
    const auto terms = terms_.Span();
    // The tests are passed as lambdas, so no term has been evaluated yet when ApplyLogicGate is
    // entered.
    return ApplyLogicGate(
        gate_, [&] { return AllHold(terms, context); }, [&] { return AnyHolds(terms, context); },
        [&] { return OneHolds(terms, context); });
}

std::shared_ptr<const Segment>
SegmentPropertyExpressionParser::ParseSegment(std::int32_t segmentId, std::string_view name, std::int32_t priority,
                                              std::string_view expression,
                                              SegmentPropertyExpressionFactory* propFactory) {
    std::string segmentName = Segment::NameOrDefault(segmentId, name);
    if (expression.starts_with(PropertyExpressionPrefix)) {
        LogicGate gate = LogicGate::Nop;
        SegmentPropertySlice terms;
        // The size test comes first, so a bare "pe$" is false without the parser being called.
        // With a longer body, a null propFactory makes the parser throw.
        if (expression.size() > PropertyExpressionPrefix.size() &&
            SegmentPropertyExpressionUtility::TryParsePropertyExpression(
                expression.substr(PropertyExpressionPrefix.size()), propFactory, gate, terms)) {
            return std::make_shared<const PropertyExpressionSegment>(segmentId, std::move(segmentName), priority, gate,
                                                                     std::move(terms));
        }
        return Segment::FromValue(segmentId, segmentName, priority, false);
    }
    // Text with the prefix in other letter case, such as "PE$and|A:1", also ends here and gives
    // false.
    return Segment::FromValue(segmentId, segmentName, priority, AsciiText::EqualsIgnoreCase(expression, "true"));
}

} // namespace Corvella::Segments
