/*
 * Holds the process-wide constant expressions and a check that needs only the list and the gate,
 * no query.
 */
#include "features/segments/SegmentExpression.h"

namespace Corvella::Segments {

const ConstantExpression& SegmentExpression::True() {
    static const ConstantExpression value(true);
    return value;
}

const ConstantExpression& SegmentExpression::False() {
    static const ConstantExpression value(false);
    return value;
}

bool SegmentExpression::CanEvaluateToTrue(std::span<const std::int32_t> ids, LogicGate gate) noexcept {
    if (gate == LogicGate::Nop) {
        return false;
    }
    // Over no ids, "all" is true while "any" and "exactly one" are false, so And, Nor and Xnor
    // still hold.
    if (ids.empty() && (gate == LogicGate::Or || gate == LogicGate::Xor || gate == LogicGate::Nand)) {
        return false;
    }
    return true;
}

} // namespace Corvella::Segments
