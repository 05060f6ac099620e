#pragma once

// The triggers of the store offers' campaigns, by the record's id (exact case):
//   "LOGIN", "AFTER_PURCHASE", "CLOSE_PP"             the framework's plain trigger of the record (its filter, if any);
//   "BACK_TO_LOBBY", "EVERY_X_LEVELS",
//   "AFTER_X_INTERSTITIAL_ADS_CLOSED"                 StoreOfferCountTrigger: every `xi`-th ask;
//   "AFTER_LEVEL_X"                                   StoreOfferAfterLevelTrigger: from level `xi` on, for a player
//                                                     below it when the campaigns were built;
//   "LESS_X_SKU_Y"                                    StoreOfferLessSkuAmountTrigger: the balance of SKU `yi` fell
//                                                     below `xi` after an award had left it at `xi` or more;
//   anything else                                     whatever the wrapped factory builds (possibly none).
// A trigger's state lives in memory only: a new run counts afresh. The SKU trigger listens to the inventory's
// awards for as long as it lives, that is as long as its campaign. Main thread only.

#include "features/framework/FeatureTrigger.h"

#include "player/skus/SkuId.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IPlayer;
class PlayerInventory;

class StoreOfferCountTrigger final : public Features::FeatureTrigger {
public:
    StoreOfferCountTrigger(const Features::FeatureTriggerDto& record,
                           std::shared_ptr<const ITimeProvider> timeProvider = nullptr);
    // True on every `xi`-th call (on every call for `xi` of 1 or less); the record's filter is not asked.
    bool TryUpdate() override;
    std::int32_t Count() const noexcept { return count_; }

private:
    std::int32_t countToTrigger_;
    std::int32_t count_ = 0;
};

class StoreOfferAfterLevelTrigger final : public Features::FeatureTrigger {
public:
    StoreOfferAfterLevelTrigger(const Features::FeatureTriggerDto& record, std::shared_ptr<const IPlayer> player);
    // Armed when the player was below the level at construction; then true once the level is reached.
    bool TryUpdate() override;
    bool IsArmed() const noexcept { return isActive_; }

private:
    bool isActive_;
    std::int32_t targetLevel_;
    std::shared_ptr<const IPlayer> player_;
};

class StoreOfferLessSkuAmountTrigger final : public Features::FeatureTrigger {
public:
    StoreOfferLessSkuAmountTrigger(const Features::FeatureTriggerDto& record,
                                   std::shared_ptr<PlayerInventory> inventory);
    ~StoreOfferLessSkuAmountTrigger() override;
    // Armed by the last award (balance at or above the amount); true while armed and the balance is below it.
    bool TryUpdate() override;
    SkuId Sku() const noexcept { return skuId_; }
    std::int32_t Amount() const noexcept { return amount_; }

private:
    std::int64_t Balance() const;

    std::shared_ptr<PlayerInventory> inventory_;
    std::int32_t amount_;
    SkuId skuId_;
    bool isActive_ = false;
    EventSubscription awarded_;
};

class StoreOfferTriggerFactory final : public Features::IFeatureTriggerFactory {
public:
    StoreOfferTriggerFactory(std::shared_ptr<Features::IFeatureTriggerFactory> defaultTriggerFactory,
                             std::shared_ptr<const IPlayer> player, std::shared_ptr<PlayerInventory> playerInventory,
                             std::shared_ptr<const ITimeProvider> timeProvider = nullptr);
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override;

private:
    std::shared_ptr<Features::IFeatureTriggerFactory> _defaultTriggerFactory;
    std::shared_ptr<const IPlayer> _player;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<const ITimeProvider> _timeProvider;
};

} // namespace Corvella::Tillora
