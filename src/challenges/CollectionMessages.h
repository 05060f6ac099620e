#pragma once

// The collections' and collection events' messenger messages that other subsystems count.

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// Copies of a collectable item were added to the album; whether they completed its collections campaign, with
// what they were: the campaign and the item as texts ("{Garden (1), Active}", "{Id=3, Progress=2/3}"), the copies
// asked for and the duplicates among them.
// "CollectableItemAddedMessage(Campaign=<campaign>, ItemAmount=<n>, ItemInfo=<item>, DuplicateItemsCount=<d>)".
struct CollectableItemAddition {
    std::int32_t CampaignId = 0;
    std::string Campaign;
    std::int32_t ItemId = 0;
    std::string Item;
    std::int32_t ItemCount = 0;
    std::int32_t DuplicateItemsCount = 0;
};

class CollectableItemAddedMessage : public Message {
public:
    explicit CollectableItemAddedMessage(bool campaignCompleted,
                                         std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaignCompleted_(campaignCompleted) {}
    CollectableItemAddedMessage(bool campaignCompleted, CollectableItemAddition addition)
        : Message(nullptr), campaignCompleted_(campaignCompleted), addition_(std::move(addition)) {}
    bool IsCampaignCompleted() const noexcept { return campaignCompleted_; }
    const CollectableItemAddition& Addition() const noexcept { return addition_; }
    std::string ToString() const override {
        return "CollectableItemAddedMessage(Campaign=" + addition_.Campaign +
               ", ItemAmount=" + std::to_string(addition_.ItemCount) + ", ItemInfo=" + addition_.Item +
               ", DuplicateItemsCount=" + std::to_string(addition_.DuplicateItemsCount) + ")";
    }

private:
    bool campaignCompleted_;
    CollectableItemAddition addition_;
};

// The reward of a collection event's milestone was collected: the milestone's index, and the campaign and the
// milestone as texts ("{Index=2, Progress=3/10}").
// "CollectionEventsMilestoneRewardCollectedMessage(Campaign=<campaign>, Milestone=<milestone>)".
class CollectionEventsMilestoneRewardCollectedMessage : public Message {
public:
    explicit CollectionEventsMilestoneRewardCollectedMessage(std::int32_t milestone,
                                                             std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), milestone_(milestone) {}
    CollectionEventsMilestoneRewardCollectedMessage(std::int32_t milestone, std::string campaign,
                                                    std::string milestoneText,
                                                    std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), milestone_(milestone), campaign_(std::move(campaign)),
          milestoneText_(std::move(milestoneText)) {}
    std::int32_t Milestone() const noexcept { return milestone_; }
    std::string ToString() const override {
        return "CollectionEventsMilestoneRewardCollectedMessage(Campaign=" + campaign_ +
               ", Milestone=" + milestoneText_ + ")";
    }

private:
    std::int32_t milestone_;
    std::string campaign_;
    std::string milestoneText_;
};

} // namespace Corvella::Tillora
