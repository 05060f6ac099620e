#pragma once

// The two constant expressions, and whether a segment list under a gate can hold at all.

#include "features/segments/ISegmentExpression.h"
#include "features/segments/LogicGate.h"

#include <cstdint>
#include <span>
#include <string>

namespace Corvella::Segments {

class ConstantExpression final : public ISegmentExpression {
public:
    explicit constexpr ConstantExpression(bool value) noexcept : value_(value) {}
    bool Evaluate(const ISegmentExpressionContext&) const override { return value_; }
    // "True" or "False".
    std::string ToString() const { return value_ ? "True" : "False"; }

private:
    bool value_;
};

struct SegmentExpression {
    static const ConstantExpression& True();
    static const ConstantExpression& False();

    // False for Nop, and for an empty list under Or, Xor or Nand; true otherwise (numbers outside 0..6
    // included). Typed feature configurations use it to drop entries that can never apply.
    static bool CanEvaluateToTrue(std::span<const std::int32_t> ids, LogicGate gate) noexcept;
};

} // namespace Corvella::Segments
