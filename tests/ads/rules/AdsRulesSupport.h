#pragma once

// What the tests of the ads rules share: a player whose segments (with their priorities) the test sets, a fixed
// time zone, and times of a fixed day.

#include "ads/rules/AdCaps.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

// Member segments as (id, priority). The snapshot is made again only after the members changed, as the
// game's segments keep theirs.
class RankedSegments final : public Segments::ISegmentQueryable {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        if (!query_ || members != made_) {
            std::vector<std::shared_ptr<const Segments::Segment>> segments;
            for (const auto& [id, priority] : members) {
                segments.push_back(Segments::Segment::FromValue(id, "", priority, true));
            }
            query_ = std::make_shared<const Segments::DefaultSegmentQuery>(segments);
            made_ = members;
        }
        return query_;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> members{{0, 0}};

private:
    std::shared_ptr<const Segments::ISegmentQuery> query_;
    std::vector<std::pair<std::int32_t, std::int32_t>> made_;
};

// Local time three hours ahead of UTC.
inline std::chrono::seconds PlusThreeHours(UtcTime) {
    return std::chrono::hours(3);
}

// 2026-03-10 00:00 local time (+03:00), as UTC: 2026-03-09 21:00.
inline UtcTime LocalMidnight() {
    return UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 10}} - std::chrono::hours(3);
}

} // namespace Corvella::Tillora::Testing
