#pragma once

// The challenge center's factory: the challenge class for each challenge id of the configuration records.
// Ids match ordinally and case-sensitively; an id without an entry, or an entry that answers null, makes no
// challenge. Each entry builds a new challenge on every call. The player's segments are kept for the targets
// the challenge center scales by the player's habits.
//
// Habit scaling: the BI property "<id>_<bup>" (live, not expired) scales the target to value × buhpm / 100,
// rounded half to even, clamped to [minx, maxx] and raised to at least 1; its value is the property's integer,
// else its decimal number, else 0 (a Boolean, say). ArgumentException when minx is above maxx.

#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "features/segments/BiPropertyCollection.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/common/TimeProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class ChallengeCenterFactory {
public:
    using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;
    using Creator = std::function<ChallengePtr(const Features::ChallengeCenterChallengeDto&)>;

    explicit ChallengeCenterFactory(std::shared_ptr<Segments::ISegmentQueryable> segments)
        : segments_(std::move(segments)) {}

    // ArgumentException for an id registered before; ArgumentNullException "creator" for an empty one.
    void Register(std::string id, Creator creator);
    // The player's BI properties and the clock their expiry is read on; none: no target is scaled.
    void SetHabits(std::shared_ptr<const Segments::BiPropertyCollection> properties,
                   std::shared_ptr<const ITimeProvider> clock) {
        habits_ = std::move(properties);
        clock_ = std::move(clock);
    }
    // The challenge of the record's id with its target scaled, or null.
    ChallengePtr CreateChallenge(const Features::ChallengeCenterChallengeDto& record) const;
    // The scaled target of a habit value (see above).
    static std::int32_t ScaledTarget(double habit, std::int32_t percent, std::int32_t minX, std::int32_t maxX);
    // The ids in registration order.
    const std::vector<std::string>& Ids() const noexcept { return ids_; }
    const std::shared_ptr<Segments::ISegmentQueryable>& Segments() const noexcept { return segments_; }

private:
    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::shared_ptr<const Segments::BiPropertyCollection> habits_;
    std::shared_ptr<const ITimeProvider> clock_;
    std::vector<std::string> ids_;
    std::unordered_map<std::string, Creator> creators_;
};

} // namespace Corvella::Tillora
