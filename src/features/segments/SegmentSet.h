#pragma once

// A set of segment ids that tells its collection whenever its content changes, so that the collection's
// next query reflects it (the whitelist and blacklist of LazySegmentCollection).

#include "features/segments/ISegmentQuery.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Corvella::Segments {

class SegmentSet {
public:
    // The manager must outlive the set.
    explicit SegmentSet(ISegmentQueryManager& queryManager) : queryManager_(&queryManager) {}

    // Invalidates the manager when the id was not present.
    void Add(std::int32_t segmentId) {
        if (segments_.insert(segmentId).second) {
            queryManager_->Invalidate();
        }
    }
    // Invalidates the manager when the id was present.
    bool Remove(std::int32_t segmentId) {
        if (segments_.erase(segmentId) == 0) {
            return false;
        }
        queryManager_->Invalidate();
        return true;
    }
    // Always invalidates.
    void Clear() {
        segments_.clear();
        queryManager_->Invalidate();
    }
    bool Contains(std::int32_t segmentId) const { return segments_.contains(segmentId); }
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(segments_.size()); }
    bool IsReadOnly() const noexcept { return false; }
    void CopyTo(std::vector<std::int32_t>& array) const { array.insert(array.end(), begin(), end()); }

    std::set<std::int32_t>::const_iterator begin() const noexcept { return segments_.begin(); }
    std::set<std::int32_t>::const_iterator end() const noexcept { return segments_.end(); }

private:
    std::set<std::int32_t> segments_;
    ISegmentQueryManager* queryManager_;
};

} // namespace Corvella::Segments
