/*
 * Decides which in-level boosters are unlocked and keeps their SKU ids in one set, activated_. Ids
 * enter it through a campaign entry whose level range fits, through copies already in the
 * inventory, or from saved state and older player variables during the fetch. The campaign object
 * holds the booster list and asks the feature whether a SKU is activated. Unlocks made during play
 * go through Unlock, which also writes the state into the player's record.
 */
#include "challenges/InGameBoostersFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuItem.h"
#include "player/state/Player2.h"

#include <string>

namespace Corvella::Tillora {

namespace {

// The SKUs whose older unlock variables are imported. TryFromSku lists the same five, so a new
// booster needs an entry in both.
constexpr SkuId InGameBoosterSkus[] = {SkuId::Hammer, SkuId::Fireworks, SkuId::MagicWand, SkuId::InGamePecker,
                                       SkuId::Bomb};

} // namespace

bool InGameBoosterTypes::TryFromSku(SkuId sku, InGameBoosterType& type) {
    switch (sku) {
    case SkuId::Hammer:
        type = InGameBoosterType::Hammer;
        return true;
    case SkuId::Fireworks:
        type = InGameBoosterType::Fireworks;
        return true;
    case SkuId::MagicWand:
        type = InGameBoosterType::MagicWand;
        return true;
    case SkuId::InGamePecker:
        type = InGameBoosterType::InGamePecker;
        return true;
    case SkuId::Bomb:
        type = InGameBoosterType::Bomb;
        return true;
    default:
        return false;
    }
}

// --- the campaign

InGameBoostersFeatureCampaign::InGameBoostersFeatureCampaign(InGameBoostersFeature& feature,
                                                             const InGameBoostersCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature) {
    // A record without a list still gives an empty, non-null object, which lets FirstOfType loop
    // without a null test.
    auto boosters = std::make_shared<InGameBoostersCampaign>();
    if (record.bs) {
        for (const InGameBoosterDto& dto : *record.bs) {
            boosters->boosters.emplace_back(dto.bt, dto.minl, dto.maxl, dto.fra, dto.ibp, dto.itr);
        }
    }
    boosters_ = std::move(boosters);
}

// The first match in campaign order wins, and no level means any range fits. With hammer entries
// for levels 1-10 and 11-50, level 20 finds the second, but a call without a level finds the
// first.
const InGameBooster* InGameBoostersFeatureCampaign::FirstOfType(SkuId sku, std::optional<std::int32_t> level) const {
    InGameBoosterType type{};
    if (!InGameBoosterTypes::TryFromSku(sku, type)) {
        return nullptr;
    }
    for (const InGameBooster& booster : boosters_->boosters) {
        if (booster.BoosterType() == type && (!level || booster.HoldsLevel(*level))) {
            return &booster;
        }
    }
    return nullptr;
}

bool InGameBoostersFeatureCampaign::Lists(SkuId sku) const {
    return FirstOfType(sku, std::nullopt) != nullptr;
}

bool InGameBoostersFeatureCampaign::TryGetActiveBooster(SkuId sku, InGameBooster& booster) const {
    const InGameBooster* found = feature_.IsActivated(sku) ? FirstOfType(sku, std::nullopt) : nullptr;
    if (found) {
        booster = *found;
    }
    return found != nullptr;
}

bool InGameBoostersFeatureCampaign::TryActivateBooster(SkuId sku, std::int32_t level, InGameBooster& booster) const {
    // The range matters only until the unlock. A booster for levels 5-20 is not found at level 4,
    // is found at 5, and once activated is still found at 30.
    const InGameBooster* found =
        feature_.IsActivated(sku) ? FirstOfType(sku, std::nullopt) : FirstOfType(sku, std::optional(level));
    if (found) {
        booster = *found;
    }
    return found != nullptr;
}

// --- the feature

InGameBoostersFeature::InGameBoostersFeature(std::shared_ptr<Features::IFeatureContext> context)
    : SingleCampaignFeature(std::move(context), nullptr, -1) {}

std::shared_ptr<InGameBoostersFeatureCampaign>
InGameBoostersFeature::CreateCampaign(const InGameBoostersCampaignDto& record) {
    // The campaign keeps a reference to this feature, so the feature must outlive it.
    return std::make_shared<InGameBoostersFeatureCampaign>(*this, record);
}

bool InGameBoostersFeature::TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const {
    // Cleared first, so a false result never leaves the caller with an earlier campaign.
    campaign.reset();
    if (AbstractFeature::IsInitializedAndEnabled() && ActiveCampaign()) {
        campaign = ActiveCampaign()->Boosters();
    }
    return campaign != nullptr;
}

bool InGameBoostersFeature::TryGetActiveBooster(SkuId sku, InGameBooster& booster) const {
    const auto& campaign = ActiveCampaign();
    return AbstractFeature::IsInitializedAndEnabled() && campaign && campaign->TryGetActiveBooster(sku, booster);
}

bool InGameBoostersFeature::TryInstantBuyBooster(SkuId sku) const {
    // With a price of 50, 50 coins are enough and 49 are not; a price of 0 fails before the coins
    // are read.
    InGameBooster booster;
    return TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() &&
           Inventory().GetAmount(SkuId::Coins) >= booster.InstantBuyPrice();
}

bool InGameBoostersFeature::TryActivateBooster(SkuId sku, std::int32_t currentLevel) {
    CampaignPtr campaign;
    InGameBooster booster;
    if (TryUpdateCampaign(campaign) && campaign->TryActivateBooster(sku, currentLevel, booster)) {
        // Leaving here for a known SKU keeps the first-reveal amount from being granted again on
        // later calls.
        if (IsActivated(sku)) {
            return true;
        }
        // The unlock and its charges in one change of the player record (see the header).
        const Player2::ChangedScope oneChange(Player());
        Unlock(sku);
        // An amount of 0 or less unlocks the booster without touching the inventory.
        if (booster.FirstRevealAmount() >= 1) {
            Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), booster.FirstRevealAmount()),
                            SkuTransactionContext(FeatureTag, FeatureTag, CreateFunnel(FeatureTag, FeatureTag)));
        }
        return true;
    }
    // A feature that is not initialized and enabled answers false here, even for a SKU already in
    // the set.
    if (!AbstractFeature::IsInitializedAndEnabled()) {
        return false;
    }
    // When the callback is set and answers false, owned copies do not unlock a booster the
    // campaign lists. Without a callback this rule is skipped and the inventory decides.
    if (campaign && heldUnlockOfListed_ && !heldUnlockOfListed_() && campaign->Lists(sku)) {
        return IsActivated(sku);
    }
    if (Inventory().GetAmount(sku) <= 0) {
        return IsActivated(sku);
    }
    // Owning copies is enough here: 3 hammers below the campaign's level range unlock the hammer.
    // No first-reveal amount is added, and a later call within the range adds none either, since
    // the SKU is then activated.
    if (!IsActivated(sku)) {
        Unlock(sku);
    }
    return true;
}

void InGameBoostersFeature::Unlock(SkuId sku) {
    // The id goes in before Serialize runs, so that the value stored in the player's record
    // includes it.
    activated_.insert(static_cast<std::int32_t>(sku));
    SetDirty();
    Player()->Features().SetValue(SerializationKey(), Serialize().value_or(std::string()));
}

std::shared_ptr<InGameBoostersFeatureState> InGameBoostersFeature::GetSerializableState() {
    if (activated_.empty()) {
        return nullptr;
    }
    // The saved object is reused while the count is unchanged and replaced when it differs, for
    // example from 2 ids to 3. Every slot is rewritten below, so reuse leaves no old id behind.
    if (!saved_ || saved_->ab.size() != activated_.size()) {
        saved_ = std::make_shared<InGameBoostersFeatureState>();
        saved_->ab.resize(activated_.size());
    }
    std::size_t at = 0;
    for (const std::int32_t id : activated_) {
        saved_->ab[at++] = id;
    }
    return saved_;
}

Task<> InGameBoostersFeature::FetchWithStateAsync(std::shared_ptr<InGameBoostersFeatureState> state,
                                                  CancellationToken cancellationToken) {
    if (state) {
        // Merged into the set, not replacing it: ids already present stay.
        activated_.insert(state->ab.begin(), state->ab.end());
    }
    ImportLegacyUnlocks();
    // No campaign state is restored: the active campaign is chosen afresh.
    return SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(cancellationToken));
}

void InGameBoostersFeature::ImportLegacyUnlocks() {
    // Taken after the saved ids were merged, so an older unlock that the state already held does
    // not mark the feature dirty. With 2 ids before and 1 new import, 3 differs from 2 and it is
    // marked.
    const std::size_t before = activated_.size();
    for (const SkuId sku : InGameBoosterSkus) {
        std::string value;
        // Only the exact text "1" counts as unlocked; a missing variable or other value is passed
        // over.
        if (Player()->Vars().TryGetValue(LegacyUnlockPrefix + Tillora::ToString(sku), value) && value == "1") {
            activated_.insert(static_cast<std::int32_t>(sku));
        }
    }
    if (activated_.size() != before) {
        SetDirty();
    }
}

} // namespace Corvella::Tillora
