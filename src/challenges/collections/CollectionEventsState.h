#pragma once

// The collection events feature as the level screen's dropdown element reads it (ICollectionEventsState): the
// feature's pause, its current campaign and that campaign's completion. Holds the feature weakly: once it is gone
// there is no campaign and nothing is paused.

#include "challenges/ICollectionEventsState.h"

#include <memory>

namespace Corvella::Tillora {

class TilloraCollectionEventsFeature;

class CollectionEventsState final : public ICollectionEventsState {
public:
    explicit CollectionEventsState(const std::shared_ptr<TilloraCollectionEventsFeature>& feature);

    bool IsPaused() const override;
    bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const override;
    bool IsCompleted(const ICollectionEventsCampaign& campaign) const override;

private:
    std::weak_ptr<TilloraCollectionEventsFeature> feature_;
};

} // namespace Corvella::Tillora
