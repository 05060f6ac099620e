/*
 * Builds the shared segments and defines their ranking, equality and text form. The factories
 * settle the name through NameOrDefault before constructing, so a segment built here never has an
 * empty name. CompareTo and Equals read the same two fields, so for a non-null segment CompareTo
 * gives 0 exactly when Equals holds.
 */
#include "features/segments/Segment.h"

#include <limits>

namespace Corvella::Segments {

namespace {
// All and None tie on this priority, so their ids decide: None (500) ranks above All (0).
constexpr std::int32_t LowestPriority = std::numeric_limits<std::int32_t>::min();
} // namespace

const std::shared_ptr<const Segment>& Segment::All() {
    // Built once, on the first call; the language makes this initialization thread-safe.
    static const std::shared_ptr<const Segment> all =
        std::make_shared<const ConstantValue>(AllId, "All", LowestPriority, true);
    return all;
}

const std::shared_ptr<const Segment>& Segment::None() {
    static const std::shared_ptr<const Segment> none =
        std::make_shared<const ConstantValue>(NoneId, "None", LowestPriority, false);
    return none;
}

std::string Segment::NameOrDefault(std::int32_t segmentId, std::string_view name) {
    return name.empty() ? "Segment_" + std::to_string(segmentId) : std::string(name);
}

std::shared_ptr<const Segment> Segment::FromValue(std::int32_t segmentId, std::string_view name, std::int32_t priority,
                                                  bool value) {
    return std::make_shared<const ConstantValue>(segmentId, NameOrDefault(segmentId, name), priority, value);
}

std::shared_ptr<const Segment> Segment::FromExpirationTime(std::int32_t segmentId, std::string_view name,
                                                           std::int32_t priority, UtcTime expirationTime) {
    return std::make_shared<const Expiration>(segmentId, NameOrDefault(segmentId, name), priority, expirationTime);
}

int Segment::CompareTo(const Segment* other) const noexcept {
    if (other == nullptr) {
        return 1;
    }
    // Compared, not subtracted: LowestPriority minus a positive priority would overflow. Ids only
    // break ties, so priority 3 with id 7 ranks above priority 0 with id 9.
    if (priority_ != other->priority_) {
        return priority_ < other->priority_ ? -1 : 1;
    }
    if (id_ != other->id_) {
        return id_ < other->id_ ? -1 : 1;
    }
    return 0;
}

bool Segment::Equals(const Segment* other) const noexcept {
    return other == this || (other != nullptr && other->id_ == id_ && other->priority_ == priority_);
}

std::string Segment::ToString() const {
    return name_ + " (" + std::to_string(id_) + "), Priority=" + std::to_string(priority_);
}

} // namespace Corvella::Segments
