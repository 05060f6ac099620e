#pragma once

// The collections' and collection events' messenger messages that other subsystems count.

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// A collectable item was added to the album; whether it completed its collections campaign.
// "CollectableItemAddedMessage(CampaignCompleted=<flag>)".
class CollectableItemAddedMessage : public Message {
public:
    explicit CollectableItemAddedMessage(bool campaignCompleted,
                                         std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaignCompleted_(campaignCompleted) {}
    bool IsCampaignCompleted() const noexcept { return campaignCompleted_; }
    std::string ToString() const override {
        return std::string("CollectableItemAddedMessage(CampaignCompleted=") + (campaignCompleted_ ? "True" : "False") +
               ")";
    }

private:
    bool campaignCompleted_;
};

// The reward of a collection event's milestone was collected. "CollectionEventsMilestoneRewardCollectedMessage".
class CollectionEventsMilestoneRewardCollectedMessage : public Message {
public:
    explicit CollectionEventsMilestoneRewardCollectedMessage(std::int32_t milestone,
                                                             std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), milestone_(milestone) {}
    std::int32_t Milestone() const noexcept { return milestone_; }

private:
    std::int32_t milestone_;
};

} // namespace Corvella::Tillora
