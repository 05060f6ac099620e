#include "challenges/InGameBoostersFeature.h"

#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuItem.h"

namespace Corvella::Tillora {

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

InGameBoostersFeature::InGameBoostersFeature(const std::optional<InGameBoostersConfig>& config,
                                             std::shared_ptr<PlayerInventory> inventory,
                                             std::shared_ptr<Logging::ILogger> logger,
                                             std::shared_ptr<IKeyValueStorage> unlocks)
    : inventory_(std::move(inventory)), logger_(std::move(logger)), unlocks_(std::move(unlocks)) {
    if (!config || !config->c) {
        return;
    }
    for (const auto& entry : *config->c) {
        if (!entry || !entry->bs) {
            continue;
        }
        auto campaign = std::make_shared<InGameBoostersCampaign>();
        for (const InGameBoosterDto& dto : *entry->bs) {
            campaign->boosters.emplace_back(dto.bt, dto.minl, dto.maxl, dto.fra, dto.ibp, dto.itr);
        }
        campaign_ = std::move(campaign);
        return;
    }
}

std::shared_ptr<InGameBoostersFeature> InGameBoostersFeature::FromText(const std::optional<std::string>& text,
                                                                       std::shared_ptr<PlayerInventory> inventory,
                                                                       std::shared_ptr<Logging::ILogger> logger,
                                                                       std::shared_ptr<IKeyValueStorage> unlocks) {
    std::optional<InGameBoostersConfig> config;
    if (text) {
        try {
            config = Json::FieldBased::FromJson<InGameBoostersConfig>(*text);
        } catch (const std::exception& error) {
            if (logger) {
                logger->LogWarning("The in-game boosters could not be read: {Error}", error.what());
            }
        }
    }
    return std::make_shared<InGameBoostersFeature>(config, std::move(inventory), std::move(logger), std::move(unlocks));
}

const InGameBooster* InGameBoostersFeature::FindBooster(SkuId sku) const {
    InGameBoosterType type{};
    if (!campaign_ || !InGameBoosterTypes::TryFromSku(sku, type)) {
        return nullptr;
    }
    for (const InGameBooster& booster : campaign_->boosters) {
        if (booster.BoosterType() == type) {
            return &booster;
        }
    }
    return nullptr;
}

namespace {

std::string UnlockKey(SkuId sku) {
    return "in_game_booster_" + ToString(sku);
}

} // namespace

bool InGameBoostersFeature::IsUnlocked(SkuId sku) const {
    std::string value;
    return activated_.contains(sku) || (unlocks_ && unlocks_->TryGetValue(UnlockKey(sku), value) && value == "1");
}

void InGameBoostersFeature::RecordUnlock(SkuId sku) {
    activated_.insert(sku);
    if (unlocks_) {
        unlocks_->SetValue(UnlockKey(sku), std::string("1"));
    }
}

bool InGameBoostersFeature::TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const {
    campaign = campaign_;
    return campaign != nullptr;
}

bool InGameBoostersFeature::TryActivateBooster(SkuId sku, std::int32_t currentLevel) {
    if (const InGameBooster* booster = FindBooster(sku)) {
        if (IsUnlocked(sku)) {
            return true;
        }
        if (!booster->HoldsLevel(currentLevel)) {
            return false;
        }
        RecordUnlock(sku);
        if (booster->FirstRevealAmount() > 0 && inventory_) {
            inventory_->Add(SkuItem(static_cast<std::uint16_t>(sku), booster->FirstRevealAmount()),
                            FirstRevealBonusType, FirstRevealSender, nullptr, SkuTransactionFlags::None, 0);
        }
        return true;
    }
    if (!enabled_) {
        return false;
    }
    if (IsUnlocked(sku)) {
        return true;
    }
    if (inventory_ && inventory_->GetSkuAmount(sku) > 0) {
        RecordUnlock(sku);
        return true;
    }
    return false;
}

bool InGameBoostersFeature::TryGetActiveBooster(SkuId sku, InGameBooster& booster) const {
    const InGameBooster* found = IsUnlocked(sku) ? FindBooster(sku) : nullptr;
    if (found) {
        booster = *found;
    }
    return found != nullptr;
}

bool InGameBoostersFeature::TryInstantBuyBooster(SkuId sku) const {
    InGameBooster booster;
    return TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() && inventory_ &&
           inventory_->GetSkuAmount(SkuId::Coins) >= booster.InstantBuyPrice();
}

} // namespace Corvella::Tillora
