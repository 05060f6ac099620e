/*
 * Evaluates the registered segments into a member list, adjusts that list by the white- and
 * blacklist, and publishes it as a snapshot. Changes to the registry only raise a stale flag; the
 * work waits until Query finds the flag set, the interval passed or no snapshot present. The
 * working list and the expression context are members reused by each rebuild, so a rebuild must
 * not be entered while another is running.
 */
#include "features/segments/LazySegmentCollection.h"

#include "framework/app/TickCounter.h"

#include <algorithm>
#include <string>

namespace Corvella::Segments {

LazySegmentCollection::LazySegmentCollection(std::shared_ptr<IClock> clock, std::int32_t updateIntervalMs)
    : clock_(std::move(clock)), updateIntervalMs_(updateIntervalMs) {
    if (clock_ == nullptr) {
        throw ArgumentNullException("clock");
    }
    AddStandardSegments();
}

LazySegmentCollection::~LazySegmentCollection() = default;

void LazySegmentCollection::AddStandardSegments() {
    segments_.Add(Segment::AllId, Segment::All());
    segments_.Add(Segment::NoneId, Segment::None());
}

std::shared_ptr<const ISegmentQuery> LazySegmentCollection::Query() {
    // The interval is exclusive: at 1000 ms a snapshot aged 1000 ticks is still returned, and one
    // aged 1001 is rebuilt.
    const std::int32_t now = TickCounter::Now(*clock_);
    // Without a snapshot (a first rebuild that failed) there is nothing to hand out: rebuild again.
    if (!needUpdate_ && queryState_ != nullptr &&
        (updateIntervalMs_ < 1 || TickCounter::Elapsed(now, lastUpdateTs_) <= updateIntervalMs_)) {
        return queryState_;
    }
    // Both are set before the rebuild on purpose. If Rebuild throws, an existing snapshot is
    // served again until the interval passes or a change raises the flag, instead of each call
    // repeating the failure. An Invalidate made during the rebuild also stays in force.
    lastUpdateTs_ = now;
    needUpdate_ = false;
    Rebuild();
    return queryState_;
}

void LazySegmentCollection::Rebuild() {
    // Also drops what a rebuild stopped by an exception left behind.
    tempSegments_.clear();
    expressionContext_.SetUtcNow(clock_->UtcNow());
    for (const auto& [id, segment] : segments_) {
        expressionContext_.Begin(id);
        bool member = false;
        // Only the recursion error is translated, to name the segment this loop was evaluating;
        // the original exception goes along as the cause. Other exceptions leave unchanged. In
        // either case queryState_ has not been touched yet.
        try {
            member = segment->Evaluate(expressionContext_);
        } catch (const SegmentRecursionException&) {
            throw InvalidOperationException("Recursion while evaluating segment " + std::to_string(id) + ".",
                                            std::current_exception());
        }
        if (member) {
            tempSegments_.push_back(segment);
        }
    }

    const auto find = [this](std::int32_t id) {
        return std::find_if(tempSegments_.begin(), tempSegments_.end(),
                            [id](const auto& member) { return member->Id() == id; });
    };
    // The whitelist must be applied before the blacklist, so that an id on both lists ends up
    // outside the snapshot.
    if (segmentWhitelist_ != nullptr) {
        for (const std::int32_t id : *segmentWhitelist_) {
            if (find(id) != tempSegments_.end()) {
                continue;
            }
            std::shared_ptr<const Segment> registered;
            tempSegments_.push_back(segments_.TryGetValue(id, registered) ? registered
                                                                          : Segment::FromValue(id, "", 0, true));
        }
    }
    if (segmentBlacklist_ != nullptr) {
        for (const std::int32_t id : *segmentBlacklist_) {
            if (const auto found = find(id); found != tempSegments_.end()) {
                tempSegments_.erase(found);
            }
        }
    }

    // The same member objects keep the same snapshot.
    if (queryState_ != nullptr && queryState_->Count() == static_cast<std::int32_t>(tempSegments_.size()) &&
        std::all_of(tempSegments_.begin(), tempSegments_.end(),
                    [this](const auto& member) { return queryState_->Find(member->Id()) == member.get(); })) {
        // Ids are unique on both sides, so equal counts plus each new member found as the same
        // object prove the sets equal. The count alone would miss one segment leaving as another
        // joins.
        return;
    }
    // The query copies the list, so the next rebuild may clear tempSegments_ while holders of
    // older snapshots keep reading theirs.
    queryState_ = std::make_shared<const DefaultSegmentQuery>(tempSegments_);
}

void LazySegmentCollection::Add(std::shared_ptr<const Segment> segment) {
    if (segment == nullptr) {
        throw ArgumentNullException("segment");
    }
    if (IsStandardSegment(segment->Id())) {
        throw ArgumentException("Standard segments " + std::to_string(Segment::AllId) + " and " +
                                    std::to_string(Segment::NoneId) + " are implicitly added to the collection.",
                                "segment");
    }
    // Read before the move, as the duplicate error below still needs the id.
    const std::int32_t id = segment->Id();
    if (!segments_.TryAdd(id, std::move(segment))) {
        throw ArgumentException("An item with the same key has already been added. Key: " + std::to_string(id),
                                "segment");
    }
    // Reached only after a successful add; a refused one leaves the snapshot current.
    needUpdate_ = true;
}

bool LazySegmentCollection::Remove(std::int32_t segmentId) {
    // The built-in ids are tested first, so erase never runs for them and only Clear takes them
    // out, to put them straight back.
    if (IsStandardSegment(segmentId) || segments_.erase(segmentId) == 0) {
        return false;
    }
    needUpdate_ = true;
    return true;
}

// Only the id counts: a different object registered under the same id is removed too.
bool LazySegmentCollection::Remove(const std::shared_ptr<const Segment>& segment) {
    if (segment == nullptr) {
        throw ArgumentNullException("segment");
    }
    return Remove(segment->Id());
}

bool LazySegmentCollection::TryGetValue(std::int32_t segmentId, std::shared_ptr<const Segment>& segment) const {
    if (!segments_.TryGetValue(segmentId, segment)) {
        segment = nullptr;
        return false;
    }
    return true;
}

std::vector<std::shared_ptr<const Segment>> LazySegmentCollection::Segments() const {
    std::vector<std::shared_ptr<const Segment>> registered;
    CopyTo(registered);
    return registered;
}

// Appends in registration order and keeps what the array already holds.
void LazySegmentCollection::CopyTo(std::vector<std::shared_ptr<const Segment>>& array) const {
    array.reserve(array.size() + segments_.size());
    for (const auto& [id, segment] : segments_) {
        array.push_back(segment);
    }
}

// Emptying the map removes the built-in segments as well, hence the last step. The resets destroy
// both sets, so references obtained earlier from Whitelist or Blacklist must not be used after
// this call.
void LazySegmentCollection::Clear() {
    segments_.clear();
    segmentWhitelist_.reset();
    segmentBlacklist_.reset();
    needUpdate_ = true;
    AddStandardSegments();
}

// Until the first call the pointer stays null and Rebuild skips the list. The set is given this
// collection, so that a change to it can mark the snapshot stale.
SegmentSet& LazySegmentCollection::Whitelist() {
    if (segmentWhitelist_ == nullptr) {
        segmentWhitelist_ = std::make_unique<SegmentSet>(*this);
    }
    return *segmentWhitelist_;
}

SegmentSet& LazySegmentCollection::Blacklist() {
    if (segmentBlacklist_ == nullptr) {
        segmentBlacklist_ = std::make_unique<SegmentSet>(*this);
    }
    return *segmentBlacklist_;
}

} // namespace Corvella::Segments
