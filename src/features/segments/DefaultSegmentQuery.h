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

    bool Contains(std::int32_t segmentId) const override { return Find(segmentId) != nullptr; }
    bool Contains(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const override;
    const Segment* Find(std::int32_t segmentId) const override;
    std::span<const std::shared_ptr<const Segment>> AsSpan() const override;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(byId_.size()); }
    // "[" + the member ids in AsSpan order joined by ", " + "]".
    std::string ToString() const;

private:
    // One slot of the lookup table; segment null: empty.
    struct Slot {
        std::int32_t id = 0;
        const Segment* segment = nullptr;
    };

    std::size_t SlotOf(std::int32_t segmentId) const noexcept;

    // The members by id, and an open-addressing table over them (linear probing), so that a lookup is one
    // hash and a probe or two.
    std::vector<std::shared_ptr<const Segment>> byId_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::uint32_t shift_ = 31;

    mutable std::once_flag sortedOnce_;
    mutable std::vector<std::shared_ptr<const Segment>> sortedSegments_;
};

} // namespace Corvella::Segments
