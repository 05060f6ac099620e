#pragma once

// The list of challenges a campaign shows (its daily or its general list): ordered, owned by one campaign, and
// with identity by unique id, so a challenge is in the list when an entry of the same unique id is, whichever
// object holds it. Adding no challenge is an argument error naming "challenge"; removing or asking for none
// answers false.

#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Corvella::Tillora {

class ChallengeCenterCampaign;

class ChallengeCenterChallengeCollection {
public:
    using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;
    using value_type = ChallengePtr;
    using size_type = std::size_t;
    using const_iterator = std::vector<ChallengePtr>::const_iterator;
    using iterator = const_iterator;
    using Comparison = std::function<bool(const ChallengePtr&, const ChallengePtr&)>;

    explicit ChallengeCenterChallengeCollection(const ChallengeCenterCampaign* campaign = nullptr)
        : campaign_(campaign) {}

    const ChallengeCenterCampaign* Campaign() const noexcept { return campaign_; }
    std::size_t size() const noexcept { return challenges_.size(); }
    bool empty() const noexcept { return challenges_.empty(); }
    static constexpr bool IsReadOnly() noexcept { return false; }

    const ChallengePtr& operator[](std::size_t index) const { return challenges_[index]; }
    const ChallengePtr& at(std::size_t index) const { return challenges_.at(index); }
    const ChallengePtr& front() const { return challenges_.front(); }
    const ChallengePtr& back() const { return challenges_.back(); }
    const_iterator begin() const noexcept { return challenges_.begin(); }
    const_iterator end() const noexcept { return challenges_.end(); }

    // Appends the challenge (also one whose unique id is already in the list).
    void Add(ChallengePtr challenge);
    // Removes the first entry with the challenge's unique id.
    bool Remove(const Features::ChallengeCenterChallenge* challenge);
    bool Contains(const Features::ChallengeCenterChallenge* challenge) const;
    void RemoveAt(std::size_t index);
    void Clear() noexcept { challenges_.clear(); }
    // Copies the entries into `target` from `at` on (an argument error when they do not fit).
    void CopyTo(std::span<ChallengePtr> target, std::size_t at) const;
    // Sorts in place by `less`; equal entries keep their order.
    void SortBy(const Comparison& less);

private:
    const ChallengeCenterCampaign* campaign_;
    std::vector<ChallengePtr> challenges_;
};

} // namespace Corvella::Tillora
