#include "features/segments/DefaultSegmentQuery.h"

#include <algorithm>

namespace Corvella::Segments {

DefaultSegmentQuery::DefaultSegmentQuery(std::span<const std::shared_ptr<const Segment>> members) {
    std::vector<std::shared_ptr<const Segment>> sorted;
    sorted.reserve(members.size());
    for (const auto& member : members) {
        if (member != nullptr) {
            sorted.push_back(member);
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    ids_.reserve(sorted.size());
    byId_.reserve(sorted.size());
    for (auto& member : sorted) {
        if (!ids_.empty() && ids_.back() == member->Id()) {
            continue;
        }
        ids_.push_back(member->Id());
        byId_.push_back(std::move(member));
    }
}

std::ptrdiff_t DefaultSegmentQuery::IndexOf(std::int32_t segmentId) const noexcept {
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), segmentId);
    return found != ids_.end() && *found == segmentId ? found - ids_.begin() : -1;
}

bool DefaultSegmentQuery::Contains(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const {
    const auto index = IndexOf(segmentId);
    segment = index >= 0 ? byId_[static_cast<std::size_t>(index)] : nullptr;
    return index >= 0;
}

const Segment* DefaultSegmentQuery::Find(std::int32_t segmentId) const {
    const auto index = IndexOf(segmentId);
    return index >= 0 ? byId_[static_cast<std::size_t>(index)].get() : nullptr;
}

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
