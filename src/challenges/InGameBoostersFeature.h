#pragma once

// The in-game boosters: a framework feature with one active campaign of the "inGameBoosters" data set (tag
// "InGameBoosters"), chosen by its window and segments and moved on when a better one can start. The campaign
// lists the boosters with their level ranges; the set of unlocked booster SKUs is the feature's saved state
// {ab} under the tag in the player's feature states. It only grows, in every later campaign too.
//
// TryActivateBooster(sku, level):
// 1. the current campaign has a booster for it (the first of the SKU's type whose range holds the level, or the
//    first of the type when the SKU is unlocked): true; a first unlock adds the SKU to the set and grants the
//    booster's first-reveal amount (bonus type and sender "InGameBoosters", a funnel with source and trigger
//    "InGameBoosters");
// 2. else false while the feature is not initialized and enabled;
// 3. else the answer is whether it is unlocked, and a booster the player holds unlocks (without a grant).
// The game can keep step 3 to the SKUs the active campaign does not list (SetHeldUnlockOfListedBoosters): then a
// held booster the campaign lists unlocks only inside its range, as the game's first levels are tuned to.
//
// Exactly once: a first unlock writes the state holding the SKU into the player record, then adds the charges,
// both inside one change of the record (its change notice, and so a save, comes after both), so a saved file
// holds both or neither: a kill before the save unlocks and grants again at the next start from a file that held
// neither, a kill after it never again.
//
// Earlier games kept an unlock as the player variable "in_game_booster_<SKU name>" = "1": every load takes those
// into the set (the variables stay), so no player loses an unlock or gets its free charges a second time. An
// unreadable saved state is logged and the feature starts from the variables alone. Main thread only.

#include "challenges/IInGameBoostersFeature.h"

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"

#include "framework/json/FieldBasedJson.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Corvella::Tillora {

struct InGameBoostersFeatureState {
    // The SKU ids of the unlocked boosters.
    std::vector<std::int32_t> ab;
};
CORVELLA_JSON_FIELDS(InGameBoostersFeatureState, ab)

class InGameBoostersFeature;

// One campaign of the data set; its boosters in configuration order (none when "bs" is missing) are the list the
// level screen reads through IInGameBoostersFeature::TryGetCampaign.
class InGameBoostersFeatureCampaign final
    : public Features::FeatureCampaignOf<InGameBoostersCampaignDto, Features::FeatureCampaignState> {
public:
    InGameBoostersFeatureCampaign(InGameBoostersFeature& feature, const InGameBoostersCampaignDto& record);

    const std::shared_ptr<const InGameBoostersCampaign>& Boosters() const noexcept { return boosters_; }

    // A booster of the SKU's type is listed.
    bool Lists(SkuId sku) const;
    // The first booster of the SKU's type, provided the SKU is unlocked.
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const;
    // The first booster of the SKU's type whose range holds the level; once the SKU is unlocked, the first of the
    // type whatever the level.
    bool TryActivateBooster(SkuId sku, std::int32_t level, InGameBooster& booster) const;

    bool TryDeserialize(UtcTime, const Features::FeatureCampaignState&) override { return true; }

private:
    const InGameBooster* FirstOfType(SkuId sku, std::optional<std::int32_t> level) const;

    InGameBoostersFeature& feature_;
    std::shared_ptr<const InGameBoostersCampaign> boosters_;
};

class InGameBoostersFeature final
    : public Features::SingleCampaignFeature<InGameBoostersConfig, InGameBoostersFeatureState,
                                             InGameBoostersFeatureCampaign, InGameBoostersCampaignDto,
                                             Features::FeatureCampaignState>,
      public IInGameBoostersFeature {
public:
    static constexpr const char* FeatureTag = "InGameBoosters";
    // The player variable an earlier game kept an unlock in, followed by the SKU's name.
    static constexpr const char* LegacyUnlockPrefix = "in_game_booster_";

    explicit InGameBoostersFeature(std::shared_ptr<Features::IFeatureContext> context);

    using SingleCampaignFeature::TryGetCampaign;
    // The active campaign's boosters; false without one or while the feature is off.
    bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const override;
    bool TryActivateBooster(SkuId sku, std::int32_t currentLevel) override;
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const override;
    bool TryInstantBuyBooster(SkuId sku) const override;

    // Whether a held booster the active campaign lists unlocks outside its range (step 3 above); unset: yes.
    void SetHeldUnlockOfListedBoosters(std::function<bool()> enabled) { heldUnlockOfListed_ = std::move(enabled); }

    const std::set<std::int32_t>& ActivatedBoosters() const noexcept { return activated_; }
    bool IsActivated(SkuId sku) const { return activated_.contains(static_cast<std::int32_t>(sku)); }

protected:
    std::shared_ptr<InGameBoostersFeatureCampaign> CreateCampaign(const InGameBoostersCampaignDto& record) override;
    std::shared_ptr<InGameBoostersFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<InGameBoostersFeatureState> state,
                               CancellationToken cancellationToken) override;

private:
    // Adds the SKU to the set and writes the state into the player record at once.
    void Unlock(SkuId sku);
    void ImportLegacyUnlocks();

    std::set<std::int32_t> activated_;
    std::shared_ptr<InGameBoostersFeatureState> saved_;
    std::function<bool()> heldUnlockOfListed_;
};

} // namespace Corvella::Tillora
