#pragma once

// A segment query over a fixed list of member segments, given in the query's order.

#include "features/segments/ISegmentQuery.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSegment final : public Segments::Segment {
public:
    FakeSegment(std::int32_t id, std::int32_t priority) : Segment(id, "Segment_" + std::to_string(id), priority) {}
};

class FakeSegmentQuery final : public Segments::ISegmentQuery {
public:
    FakeSegmentQuery(std::initializer_list<std::int32_t> ids) {
        std::int32_t priority = static_cast<std::int32_t>(ids.size());
        for (const std::int32_t id : ids) {
            segments_.push_back(std::make_shared<FakeSegment>(id, priority--));
        }
    }

    bool Contains(std::int32_t id) const override {
        std::shared_ptr<const Segments::Segment> segment;
        return Contains(id, segment);
    }
    bool Contains(std::int32_t id, std::shared_ptr<const Segments::Segment>& segment) const override {
        const auto found =
            std::find_if(segments_.begin(), segments_.end(), [id](const auto& member) { return member->Id() == id; });
        segment = found == segments_.end() ? nullptr : *found;
        return segment != nullptr;
    }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override { return segments_; }

private:
    std::vector<std::shared_ptr<const Segments::Segment>> segments_;
};

} // namespace Corvella::Tillora::Testing
