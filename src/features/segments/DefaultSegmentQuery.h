#pragma once

// The snapshot a segment collection hands out: its own copy of the member segments, looked up by id, and
// the members by rank (AsSpan), sorted on first use. Immutable once made; safe to read from any thread.

#include "features/segments/ISegmentQuery.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Segments {

class DefaultSegmentQuery : public ISegmentQuery {
public:
    DefaultSegmentQuery() = default;
    // Copies the members; null entries are skipped and of two with the same id the first is kept.
    explicit DefaultSegmentQuery(std::span<const std::shared_ptr<const Segment>> members);
    DefaultSegmentQuery(const DefaultSegmentQuery&) = delete;
    DefaultSegmentQuery& operator=(const DefaultSegmentQuery&) = delete;

    bool Contains(std::int32_t segmentId) const override { return IndexOf(segmentId) >= 0; }
    bool Contains(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const override;
    const Segment* Find(std::int32_t segmentId) const override;
    std::span<const std::shared_ptr<const Segment>> AsSpan() const override;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(ids_.size()); }
    // "[" + the member ids in AsSpan order joined by ", " + "]".
    std::string ToString() const;

private:
    std::ptrdiff_t IndexOf(std::int32_t segmentId) const noexcept;

    // Parallel arrays sorted by id: the ids alone keep the lookups in few cache lines.
    std::vector<std::int32_t> ids_;
    std::vector<std::shared_ptr<const Segment>> byId_;

    mutable std::once_flag sortedOnce_;
    mutable std::vector<std::shared_ptr<const Segment>> sortedSegments_;
};

} // namespace Corvella::Segments
