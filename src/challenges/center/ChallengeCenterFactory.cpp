#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

void ChallengeCenterFactory::Register(std::string id, Creator creator) {
    if (!creator) {
        throw ArgumentNullException("creator");
    }
    if (creators_.contains(id)) {
        throw ArgumentException("A challenge of the id '" + id + "' is already registered");
    }
    ids_.push_back(id);
    creators_.emplace(std::move(id), std::move(creator));
}

ChallengeCenterFactory::ChallengePtr
ChallengeCenterFactory::CreateChallenge(const Features::ChallengeCenterChallengeDto& record) const {
    const auto found = creators_.find(record.id);
    if (found == creators_.end()) {
        return nullptr;
    }
    return found->second(record);
}

} // namespace Corvella::Tillora
