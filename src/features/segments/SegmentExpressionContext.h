#pragma once

// The context a segment collection evaluates its segments in: the instant of the pass, a read-only view of
// the registered segments, and the ids being evaluated in the current chain. A term that depends on another
// segment evaluates it through EvaluateSegment, which refuses a chain that comes back to a segment already
// being evaluated (no term kind of the game refers to other segments; the guard keeps a future one from
// recursing without end).

#include "features/segments/ISegmentExpression.h"
#include "features/segments/Segment.h"

#include "framework/core/Exceptions.h"
#include "framework/core/OrderedMap.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Segments {

using SegmentMap = OrderedMap<std::int32_t, std::shared_ptr<const Segment>>;

// A chain of evaluations came back to a segment it was already evaluating.
class SegmentRecursionException : public InvalidOperationException {
public:
    explicit SegmentRecursionException(std::int32_t segmentId)
        : InvalidOperationException("Segment " + std::to_string(segmentId) + " is already being evaluated."),
          segmentId_(segmentId) {}
    std::int32_t SegmentId() const noexcept { return segmentId_; }
    CORVELLA_EXCEPTION_KIND(SegmentRecursionException)

private:
    std::int32_t segmentId_;
};

class SegmentExpressionContext final : public ISegmentExpressionContext {
public:
    // The map must outlive the context.
    explicit SegmentExpressionContext(const SegmentMap& segments) : segments_(&segments) {}

    UtcTime UtcNow() const override { return now_; }
    void SetUtcNow(UtcTime now) noexcept { now_ = now; }
    const SegmentMap& Segments() const noexcept { return *segments_; }

    // Starts the evaluation of one registered segment: the chain holds only that id.
    void Begin(std::int32_t segmentId) const {
        evaluating_.clear();
        evaluating_.push_back(segmentId);
    }

    // The answer of another registered segment (false when none is registered under the id).
    // SegmentRecursionException when the chain already evaluates it.
    bool EvaluateSegment(std::int32_t segmentId) const {
        if (std::find(evaluating_.begin(), evaluating_.end(), segmentId) != evaluating_.end()) {
            throw SegmentRecursionException(segmentId);
        }
        evaluating_.push_back(segmentId);
        std::shared_ptr<const Segment> segment;
        const bool value = segments_->TryGetValue(segmentId, segment) && segment->Evaluate(*this);
        evaluating_.pop_back();
        return value;
    }

private:
    const SegmentMap* segments_;
    UtcTime now_{};
    // The chain being evaluated, outermost first (short: a list beats a set here).
    mutable std::vector<std::int32_t> evaluating_;
};

} // namespace Corvella::Segments
