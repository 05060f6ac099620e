/*
 * Defines the messages as thin views over a campaign and, where there is one, its reward. They
 * keep plain pointers to objects owned elsewhere, so a message must not outlive the campaign and
 * bundle it was built from, and a handler that needs the data later has to copy it. Campaigns are
 * held as the FeatureCampaign base, which is enough for the text forms. Messages caused by a
 * collect or progress step pass their funnel to the Message base, while started and completed
 * messages pass null.
 */
#pragma once

// The messenger messages of the album, the collection events and the wild cards (the item-added and milestone
// messages that other subsystems count are challenges/CollectionMessages.h's, the progress message the level screen
// hears is challenges/CollectionEventsCampaignProgressChangedMessage.h's). Each text form starts with the
// message's class name; a campaign prints as "{<name> (<id>), Active}".

#include "challenges/CollectionEventsCampaignProgressChangedMessage.h"
#include "features/framework/FeatureCampaign.h"
#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class CollectionsCampaign;
class CollectionEventsCampaign;
class CollectionsWildCardsCampaign;

// A collection's reward reached the inventory. "CollectionsCampaignRewardCollectedMessage(Campaign=...)".
class CollectionsCampaignRewardCollectedMessage final : public Message {
public:
    // Reference parameters guarantee a campaign and a reward at construction, but only their
    // addresses are kept. Passing a temporary bundle would leave Reward() dangling once the full
    // expression that built the message ends.
    CollectionsCampaignRewardCollectedMessage(const Features::FeatureCampaign& campaign, const SkuBundle& reward,
                                              std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(&campaign), reward_(&reward) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    // The reward is left out of this text, unlike in the wild-card reward message below.
    std::string ToString() const override {
        return "CollectionsCampaignRewardCollectedMessage(Campaign=" + campaign_->ToString() + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    const SkuBundle* reward_;
};

// A collection event became the active one. "CollectionEventsCampaignStartedMessage(Campaign=...)".
class CollectionEventsCampaignStartedMessage final : public Message {
public:
    // The base gets a null funnel, so handlers of this message must not rely on one being present.
    explicit CollectionEventsCampaignStartedMessage(const Features::FeatureCampaign& campaign)
        : Message(nullptr), campaign_(&campaign) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    std::string ToString() const override {
        return "CollectionEventsCampaignStartedMessage(Campaign=" + campaign_->ToString() + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
};

// Wild-card currency was added for duplicates.
// "CollectionsWildCardsCampaignProgressChangedMessage(Campaign=..., DuplicateItemsCurrencyAdded=30)".
class CollectionsWildCardsCampaignProgressChangedMessage final : public Message {
public:
    // The collection comes as a pointer because it is optional; the wild-card campaign is a
    // reference because it is required. The feature builds one such message per AddDuplicates
    // call, so a reward with several duplicated items leads to several messages.
    CollectionsWildCardsCampaignProgressChangedMessage(const Features::FeatureCampaign& campaign,
                                                       const Features::FeatureCampaign* collectionsCampaign,
                                                       std::int32_t duplicateItemsReceived, bool golden,
                                                       std::int32_t currencyAdded,
                                                       std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(&campaign), collectionsCampaign_(collectionsCampaign),
          duplicates_(duplicateItemsReceived), golden_(golden), currencyAdded_(currencyAdded) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    // The collection the duplicates came from; may be none.
    const Features::FeatureCampaign* CollectionsCampaign() const noexcept { return collectionsCampaign_; }
    // The number of duplicate items before conversion. With a rate of 10, 3 duplicates give 3 here
    // and 30 in DuplicateItemsCurrencyAdded().
    std::int32_t DuplicateItemsReceived() const noexcept { return duplicates_; }
    bool IsGolden() const noexcept { return golden_; }
    // The gain from this one step, not the campaign's balance.
    std::int32_t DuplicateItemsCurrencyAdded() const noexcept { return currencyAdded_; }
    // Prints only the campaign and the gain; the item count, the golden flag and the source
    // collection have to be read through the accessors.
    std::string ToString() const override {
        return "CollectionsWildCardsCampaignProgressChangedMessage(Campaign=" + campaign_->ToString() +
               ", DuplicateItemsCurrencyAdded=" + std::to_string(currencyAdded_) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    // May be null, unlike campaign_, so test it before use.
    const Features::FeatureCampaign* collectionsCampaign_;
    std::int32_t duplicates_;
    bool golden_;
    std::int32_t currencyAdded_;
};

// Wild-card rewards reached the inventory. "CollectionsWildCardsCampaignRewardCollectedMessage(Campaign=...,
// Reward=...)".
class CollectionsWildCardsCampaignRewardCollectedMessage final : public Message {
public:
    // The reward is the whole grant, which can be several times the campaign's single reward when
    // the currency covered the price more than once. By the time the feature sends this, the
    // currency has been spent and the state stored.
    CollectionsWildCardsCampaignRewardCollectedMessage(const Features::FeatureCampaign& campaign,
                                                       const SkuBundle& reward,
                                                       std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(&campaign), reward_(&reward) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    // Reads both the campaign and the bundle when called, so the text has to be made while they
    // still exist.
    std::string ToString() const override {
        return "CollectionsWildCardsCampaignRewardCollectedMessage(Campaign=" + campaign_->ToString() +
               ", Reward=" + reward_->ToString() + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    const SkuBundle* reward_;
};

// A wild-card campaign started ("...StartedMessage(Campaign=...)") or retired ("...CompletedMessage(...)").
class CollectionsWildCardsCampaignStartedMessage final : public Message {
public:
    // Explicit, so that a campaign does not silently convert into a message. No funnel is
    // attached.
    explicit CollectionsWildCardsCampaignStartedMessage(const Features::FeatureCampaign& campaign)
        : Message(nullptr), campaign_(&campaign) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    std::string ToString() const override {
        return "CollectionsWildCardsCampaignStartedMessage(Campaign=" + campaign_->ToString() + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
};

// Has the same shape as the started message and differs only in its type and text. The retired
// campaign must stay alive until the handlers have returned, because it is reached through a plain
// pointer.
class CollectionsWildCardsCampaignCompletedMessage final : public Message {
public:
    explicit CollectionsWildCardsCampaignCompletedMessage(const Features::FeatureCampaign& campaign)
        : Message(nullptr), campaign_(&campaign) {}
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    std::string ToString() const override {
        return "CollectionsWildCardsCampaignCompletedMessage(Campaign=" + campaign_->ToString() + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
};

} // namespace Corvella::Tillora
