/*
 * Carries two item changes and a pointer to their campaign to the messenger's listeners, all fixed
 * at construction.
 */
#pragma once

// A collection event's committed or temporary items changed: the level screen's dropdown element and the lobby
// button hear it. "CollectionEventsCampaignProgressChangedMessage(Campaign=..., ItemsAdded=2, TemporaryItemsAdded=-2)".

#include "features/framework/FeatureCampaign.h"

#include "framework/app/Message.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class CollectionEventsCampaignProgressChangedMessage final : public Message {
public:
    // Only the campaign's address is kept, so the campaign must outlive the message and every
    // listener that holds on to it; a temporary must not be passed.
    CollectionEventsCampaignProgressChangedMessage(const Features::FeatureCampaign& campaign, std::int32_t itemsAdded,
                                                   std::int32_t temporaryItemsAdded,
                                                   std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(&campaign), itemsAdded_(itemsAdded),
          temporaryItemsAdded_(temporaryItemsAdded) {}
    // Dereferenced without a test: the constructor takes a reference, so the pointer is never
    // null.
    const Features::FeatureCampaign& Campaign() const noexcept { return *campaign_; }
    std::int32_t ItemsAdded() const noexcept { return itemsAdded_; }
    std::int32_t TemporaryItemsAdded() const noexcept { return temporaryItemsAdded_; }
    std::string ToString() const override {
        // The campaign's text is made on each call, so it shows the campaign as it is when
        // printed, while both amounts stay as sent.
        return "CollectionEventsCampaignProgressChangedMessage(Campaign=" + campaign_->ToString() +
               ", ItemsAdded=" + std::to_string(itemsAdded_) +
               ", TemporaryItemsAdded=" + std::to_string(temporaryItemsAdded_) + ")";
    }

private:
    const Features::FeatureCampaign* campaign_;
    std::int32_t itemsAdded_;
    std::int32_t temporaryItemsAdded_;
};

} // namespace Corvella::Tillora
