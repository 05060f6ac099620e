/*
 * Builds three views of one member set: a list sorted by id that owns the segments, a hash table
 * of raw pointers into it for fast lookup, and a list by rank made on demand. The constructor must
 * sort and remove duplicates before it fills the table. Find uses the table alone, and the other
 * reads build on Find, the id list or the ranked list.
 */
#include "features/segments/DefaultSegmentQuery.h"

#include <algorithm>

namespace Corvella::Segments {

DefaultSegmentQuery::DefaultSegmentQuery(std::span<const std::shared_ptr<const Segment>> members) {
    byId_.reserve(members.size());
    for (const auto& member : members) {
        if (member != nullptr) {
            byId_.push_back(member);
        }
    }
    // The sort must be stable: equal ids then keep their input order, and unique leaves the one
    // given first.
    std::stable_sort(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    byId_.erase(
        std::unique(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) { return a->Id() == b->Id(); }),
        byId_.end());

    // At most a quarter full, so that a miss (the common answer) ends after a probe or two.
    std::size_t capacity = 4;
    // Capacity stays 2 to the power of bits, as the mask and shift require. Five members need 20
    // slots, so capacity becomes 32, bits 5, mask 31 and shift 27.
    std::uint32_t bits = 2;
    while (capacity < byId_.size() * 4) {
        capacity *= 2;
        ++bits;
    }
    slots_.resize(capacity);
    mask_ = capacity - 1;
    shift_ = 32 - bits;
    for (const auto& member : byId_) {
        std::size_t slot = SlotOf(member->Id());
        while (slots_[slot].segment != nullptr) {
            slot = (slot + 1) & mask_;
        }
        // The slot does not own the segment; byId_ keeps it alive and must not lose entries
        // afterwards.
        slots_[slot] = Slot{member->Id(), member.get()};
    }
}

// The unsigned cast gives negative ids and overflow a defined wraparound. The shift leaves a
// number below the capacity: with 4 slots the shift is 30, and id 1 lands in slot 2.
std::size_t DefaultSegmentQuery::SlotOf(std::int32_t segmentId) const noexcept {
    // Fibonacci hashing (the top bits of the product): neighbouring ids spread over the table.
    const auto hash = static_cast<std::uint32_t>(segmentId) * 2654435769u;
    return static_cast<std::size_t>(hash >> shift_);
}

const Segment* DefaultSegmentQuery::Find(std::int32_t segmentId) const {
    // A default-constructed query has no slots at all, so probing would read outside the vector.
    if (slots_.empty()) {
        return nullptr;
    }
    // The loop has no other bound: it ends because at least three quarters of the slots are empty.
    for (std::size_t slot = SlotOf(segmentId);; slot = (slot + 1) & mask_) {
        const Slot& entry = slots_[slot];
        if (entry.segment == nullptr) {
            return nullptr;
        }
        if (entry.id == segmentId) {
            return entry.segment;
        }
    }
}

bool DefaultSegmentQuery::Contains(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const {
    const Segment* member = Find(segmentId);
    if (member == nullptr) {
        segment = nullptr;
        return false;
    }
    // The table holds only raw pointers, so the owning pointer comes from a binary search in
    // byId_. Find has already succeeded, so the search cannot miss.
    const auto found = std::lower_bound(byId_.begin(), byId_.end(), segmentId,
                                        [](const auto& entry, std::int32_t id) { return entry->Id() < id; });
    segment = *found;
    return true;
}

// Sorts a copy, since the binary search in Contains relies on byId_ staying in id order.
// Concurrent first callers wait for one sort; if it throws, the next call tries again.
std::span<const std::shared_ptr<const Segment>> DefaultSegmentQuery::AsSpan() const {
    std::call_once(sortedOnce_, [this] {
        std::vector<std::shared_ptr<const Segment>> sorted = byId_;
        // Descending by rank: priority, then id.
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return b->CompareTo(a.get()) < 0; });
        sortedSegments_ = std::move(sorted);
    });
    return sortedSegments_;
}

std::string DefaultSegmentQuery::ToString() const {
    std::string text = "[";
    bool first = true;
    for (const auto& segment : AsSpan()) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += std::to_string(segment->Id());
    }
    text += "]";
    return text;
}

} // namespace Corvella::Segments
