#pragma once

// A fixed snapshot of member segments, ranked in the order given (the first ranks highest): the game's own
// snapshot type over constant segments.

#include "features/segments/DefaultSegmentQuery.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSegmentQuery final : public Segments::DefaultSegmentQuery {
public:
    FakeSegmentQuery(std::initializer_list<std::int32_t> ids) : DefaultSegmentQuery(Members(ids)) {}

private:
    static std::vector<std::shared_ptr<const Segments::Segment>> Members(std::initializer_list<std::int32_t> ids) {
        std::vector<std::shared_ptr<const Segments::Segment>> members;
        auto priority = static_cast<std::int32_t>(ids.size());
        for (const std::int32_t id : ids) {
            members.push_back(Segments::Segment::FromValue(id, "", priority--, true));
        }
        return members;
    }
};

} // namespace Corvella::Tillora::Testing
