#pragma once

// The in-game boosters campaign of the game's configuration ("inGameBoosters"): the first campaign that lists
// boosters, taken as it stands (its segments and schedule are not read).
//
// TryActivateBooster(sku, level): with a campaign booster of the SKU's type, true when its level range holds
// the level or it was unlocked before; the first unlock grants its first-reveal amount (when above 0) to the
// inventory. Without a campaign booster of that type: false unless the feature is enabled; then true when the
// SKU was unlocked before or the player owns it (which unlocks it). Unlocks are kept in the given store (the
// player's variables, "in_game_booster_<SKU name>" = "1"), so that a first-reveal grant is made once per
// player; without a store, for the session.

#include "challenges/IInGameBoostersFeature.h"

#include "backend/settings/IKeyValueStorage.h"
#include "features/config/schema/InLevelConfigs.h"
#include "framework/logging/ILogger.h"
#include "player/state/PlayerInventory.h"

#include <memory>
#include <optional>
#include <set>

namespace Corvella::Tillora {

class InGameBoostersFeature final : public IInGameBoostersFeature {
public:
    static constexpr const char* FirstRevealBonusType = "InGameBoosterFirstReveal";
    static constexpr const char* FirstRevealSender = "InGameBoostersFeature";

    // No config: enabled, without a campaign. The inventory is required.
    InGameBoostersFeature(const std::optional<InGameBoostersConfig>& config, std::shared_ptr<PlayerInventory> inventory,
                          std::shared_ptr<Logging::ILogger> logger = nullptr,
                          std::shared_ptr<IKeyValueStorage> unlocks = nullptr);
    // Reads the data set's text; a text that does not read is logged and leaves no campaign.
    static std::shared_ptr<InGameBoostersFeature> FromText(const std::optional<std::string>& text,
                                                           std::shared_ptr<PlayerInventory> inventory,
                                                           std::shared_ptr<Logging::ILogger> logger,
                                                           std::shared_ptr<IKeyValueStorage> unlocks = nullptr);

    bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const override;
    bool TryActivateBooster(SkuId sku, std::int32_t currentLevel) override;
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const override;
    bool TryInstantBuyBooster(SkuId sku) const override;

    bool IsEnabled() const noexcept { return enabled_; }

private:
    const InGameBooster* FindBooster(SkuId sku) const;
    bool IsUnlocked(SkuId sku) const;
    void RecordUnlock(SkuId sku);

    std::shared_ptr<const InGameBoostersCampaign> campaign_;
    std::shared_ptr<PlayerInventory> inventory_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IKeyValueStorage> unlocks_;
    std::set<SkuId> activated_;
    bool enabled_ = true;
};

} // namespace Corvella::Tillora
