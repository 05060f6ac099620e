#pragma once

// The catalogue of the collectable items that levels carry for the seasonal quest ("inGameCollectableItems"):
// each item's name and its two pictures (in the level and in the lobby), and the spawn rules of a moving item
// by group. The feature runs for the players of segment 74. Main thread only.

#include "features/config/schema/game/WordGameRecords.h"
#include "features/framework/product/AbstractFeature.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <memory>

namespace Corvella::Tillora {

class InGameCollectableItemsFeature final : public AbstractFeatureOf<InGameCollectableItemConfig, NoRecord>,
                                            public IInGameCollectableItemsFeature {
public:
    static constexpr const char* FeatureTag = "InGameCollectableItems";
    static constexpr std::int32_t FeatureSegment = 74;

    explicit InGameCollectableItemsFeature(std::shared_ptr<FeatureContext> context);

    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    std::shared_ptr<const CollectableItem> GetItem(std::int32_t id) const override;
    const SpawnRules& Rules() const override { return rules_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<InGameCollectableItemConfig> config, CancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }

private:
    std::vector<std::shared_ptr<const CollectableItem>> items_;
    SpawnRules rules_;
};

} // namespace Corvella::Tillora
