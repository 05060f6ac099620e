/*
 * Searches and edits an ordered vector of shared challenge pointers. Add refuses null and the
 * class gives out const access to its entries, so the id predicate behind Remove and Contains can
 * dereference each entry without a test. RemoveAt and CopyTo go by position instead and check
 * their bounds before they touch an entry.
 */
#include "challenges/center/ChallengeCenterChallengeCollection.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

auto SameUniqueId(const Features::ChallengeCenterChallenge& challenge) {
    return [&challenge](const ChallengeCenterChallengeCollection::ChallengePtr& other) {
        return other->UniqueId() == challenge.UniqueId();
    };
}

} // namespace

void ChallengeCenterChallengeCollection::Add(ChallengePtr challenge) {
    if (!challenge) {
        throw ArgumentNullException("challenge");
    }
    challenges_.push_back(std::move(challenge));
}

bool ChallengeCenterChallengeCollection::Remove(const Features::ChallengeCenterChallenge* challenge) {
    if (!challenge) {
        return false;
    }
    const auto found = std::find_if(challenges_.begin(), challenges_.end(), SameUniqueId(*challenge));
    if (found == challenges_.end()) {
        return false;
    }
    // With unique ids A, B, A, removing A leaves B, A, and Contains still answers true for A.
    challenges_.erase(found);
    return true;
}

bool ChallengeCenterChallengeCollection::Contains(const Features::ChallengeCenterChallenge* challenge) const {
    return challenge && std::any_of(challenges_.begin(), challenges_.end(), SameUniqueId(*challenge));
}

void ChallengeCenterChallengeCollection::RemoveAt(std::size_t index) {
    if (index >= challenges_.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    challenges_.erase(challenges_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ChallengeCenterChallengeCollection::CopyTo(std::span<ChallengePtr> target, std::size_t at) const {
    // The first test keeps the unsigned subtraction from wrapping. A target of 5 with `at` 3 has
    // room for 2, so three entries are refused before anything is copied.
    if (at > target.size() || target.size() - at < challenges_.size()) {
        throw ArgumentException("The entries do not fit into the target.", "target");
    }
    std::copy(challenges_.begin(), challenges_.end(), target.begin() + static_cast<std::ptrdiff_t>(at));
}

void ChallengeCenterChallengeCollection::SortBy(const Comparison& less) {
    std::stable_sort(challenges_.begin(), challenges_.end(), less);
}

} // namespace Corvella::Tillora
