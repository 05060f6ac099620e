#pragma once

// The challenge center's factory: the challenge class for each challenge id of the configuration records.
// Ids match ordinally and case-sensitively; an id without an entry, or an entry that answers null, makes no
// challenge. Each entry builds a new challenge on every call. The player's segments are kept for the targets
// the challenge center scales by the player's habits.

#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "features/segments/ISegmentQuery.h"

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
    // The challenge of the record's id, or null.
    ChallengePtr CreateChallenge(const Features::ChallengeCenterChallengeDto& record) const;
    // The ids in registration order.
    const std::vector<std::string>& Ids() const noexcept { return ids_; }
    const std::shared_ptr<Segments::ISegmentQueryable>& Segments() const noexcept { return segments_; }

private:
    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::vector<std::string> ids_;
    std::unordered_map<std::string, Creator> creators_;
};

} // namespace Corvella::Tillora
