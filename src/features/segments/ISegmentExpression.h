#pragma once

// Something that decides membership in the context of one evaluation.

#include "framework/core/Clock.h"

namespace Corvella::Segments {

// What an evaluation runs in. The collection that evaluates supplies it (SegmentExpressionContext); its one
// value is the instant the evaluation is made at, so that time-dependent segments and terms read the
// injected clock and every segment of one pass sees the same instant.
class ISegmentExpressionContext {
public:
    virtual ~ISegmentExpressionContext() = default;
    virtual UtcTime UtcNow() const = 0;
};

class ISegmentExpression {
public:
    virtual ~ISegmentExpression() = default;
    virtual bool Evaluate(const ISegmentExpressionContext& context) const = 0;
};

} // namespace Corvella::Segments
