#pragma once

// The catalogue of the collectable items that levels carry for the seasonal quest ("inGameCollectableItems"):
// each item's name and its two pictures (in the level and in the lobby), and the spawn rules of a moving item
// by group. The feature runs for the players of segment 74; its lookups answer nothing before it is initialized
// or while the player is outside the segment. Main thread only.

#include "features/config/schema/game/WordGameRecords.h"
#include "features/framework/product/AbstractFeature.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::Tillora {

class InGameCollectableItemsFeature final : public AbstractFeatureOf<InGameCollectableItemConfig, NoRecord>,
                                            public IInGameCollectableItemsFeature {
public:
    static constexpr const char* FeatureTag = "InGameCollectableItems";
    static constexpr std::int32_t FeatureSegment = 74;

    explicit InGameCollectableItemsFeature(std::shared_ptr<FeatureContext> context);

    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    // The item of `id`: the first catalogue entry of that id.
    std::shared_ptr<const CollectableItem> GetItem(std::int32_t id) const override;
    // The item's picture on the board, and in the lobby.
    std::optional<std::string> GetCollectableIconUrl(std::int32_t id) const;
    std::optional<std::string> GetLobbyIconUrl(std::int32_t id) const;
    // Built at each fetch while the player is in the segment; empty otherwise.
    const SpawnRules& Rules() const override { return rules_; }

    // Every rule of the configuration by its item id, each list in the configuration's order; empty without a
    // configuration or rules.
    static SpawnRules GetAllRules(const InGameCollectableItemConfig* config);

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<InGameCollectableItemConfig> config, CancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override;

private:
    std::shared_ptr<InGameCollectableItemConfig> config_;
    std::unordered_map<std::int32_t, std::shared_ptr<const CollectableItem>> items_;
    SpawnRules rules_;
};

} // namespace Corvella::Tillora
