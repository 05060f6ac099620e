/*
 * Builds the trigger object that fits a campaign record's id and decides, on each TryUpdate,
 * whether it fires. The factory matches the id against fixed names and hands the rest to the
 * wrapped factory. Counting triggers advance by being asked, the level trigger compares the player
 * with a target, and the SKU trigger must first be armed by an inventory award.
 */
#include "store/offers/StoreOfferTriggers.h"

#include "player/record/IPlayer.h"
#include "player/state/PlayerInventory.h"

#include <array>
#include <string_view>

namespace Corvella::Tillora {

namespace {

constexpr std::array StoreOfferPlainTriggers{std::string_view("LOGIN"), std::string_view("AFTER_PURCHASE"),
                                             std::string_view("CLOSE_PP")};
constexpr std::array StoreOfferCountTriggers{std::string_view("BACK_TO_LOBBY"), std::string_view("EVERY_X_LEVELS"),
                                             std::string_view("AFTER_X_INTERSTITIAL_ADS_CLOSED")};

template <std::size_t N> bool NamedIn(const std::array<std::string_view, N>& names, std::string_view id) {
    for (const std::string_view name : names) {
        if (name == id) {
            return true;
        }
    }
    return false;
}

} // namespace

StoreOfferCountTrigger::StoreOfferCountTrigger(const Features::FeatureTriggerDto& record,
                                               std::shared_ptr<const ITimeProvider> timeProvider)
    : FeatureTrigger(record, std::move(timeProvider)), countToTrigger_(record.xi) {}

// With `xi` of 3 the asks see next 1, 2, 3 and return false, false, true, leaving the count at 0.
// Asking is what advances the count, so an extra call brings the firing forward.
bool StoreOfferCountTrigger::TryUpdate() {
    const std::int32_t next = count_ + 1;
    count_ = next < countToTrigger_ ? next : 0;
    return next >= countToTrigger_;
}

// isActive_ is declared ahead of player_, so `player` is read before it is moved from; in the
// reverse order it would be null here and the trigger never armed.
StoreOfferAfterLevelTrigger::StoreOfferAfterLevelTrigger(const Features::FeatureTriggerDto& record,
                                                         std::shared_ptr<const IPlayer> player)
    : FeatureTrigger(record.id.value_or(std::string())), isActive_(player && player->Level() < record.xi),
      targetLevel_(record.xi), player_(std::move(player)) {}

// Nothing clears isActive_: built at level 8 with `xi` of 10, this is false at 9 and true on each
// ask made at 10 or above.
bool StoreOfferAfterLevelTrigger::TryUpdate() {
    return isActive_ && player_ && player_->Level() >= targetLevel_;
}

// Only the low 16 bits of `yi` reach the SKU id. The handler captures `this`, so the object must
// stay at its address.
StoreOfferLessSkuAmountTrigger::StoreOfferLessSkuAmountTrigger(const Features::FeatureTriggerDto& record,
                                                               std::shared_ptr<PlayerInventory> inventory)
    : FeatureTrigger(record.id.value_or(std::string())), inventory_(std::move(inventory)), amount_(record.xi),
      skuId_(static_cast<SkuId>(static_cast<std::uint16_t>(record.yi & 0xFFFF))) {
    if (inventory_) {
        // The subscription ends with this trigger, that is with its campaign: campaigns built again leave none
        // of the earlier ones listening.
        awarded_ = inventory_->ItemAwarded().Subscribe(
            [this](PlayerInventory&, const SkuItemAwardedEventArgs&) { isActive_ = Balance() >= amount_; });
    }
}

StoreOfferLessSkuAmountTrigger::~StoreOfferLessSkuAmountTrigger() = default;

std::int64_t StoreOfferLessSkuAmountTrigger::Balance() const {
    return inventory_ ? inventory_->GetAmount(skuId_) : 0;
}

// An award of whatever SKU recomputes the arming. With amount 5, an award leaving 7 arms it and
// spending down to 4 makes it fire.
bool StoreOfferLessSkuAmountTrigger::TryUpdate() {
    return isActive_ && Balance() < amount_;
}

StoreOfferTriggerFactory::StoreOfferTriggerFactory(
    std::shared_ptr<Features::IFeatureTriggerFactory> defaultTriggerFactory, std::shared_ptr<const IPlayer> player,
    std::shared_ptr<PlayerInventory> playerInventory, std::shared_ptr<const ITimeProvider> timeProvider)
    : _defaultTriggerFactory(std::move(defaultTriggerFactory)), _player(std::move(player)),
      _playerInventory(std::move(playerInventory)), _timeProvider(std::move(timeProvider)) {}

std::shared_ptr<Features::FeatureTrigger>
StoreOfferTriggerFactory::CreateTrigger(const Features::FeatureTriggerDto& record) {
    const std::string id = record.id.value_or(std::string());
    if (NamedIn(StoreOfferPlainTriggers, id)) {
        return std::make_shared<Features::FeatureTrigger>(record, _timeProvider);
    }
    if (NamedIn(StoreOfferCountTriggers, id)) {
        return std::make_shared<StoreOfferCountTrigger>(record, _timeProvider);
    }
    if (id == "AFTER_LEVEL_X") {
        return std::make_shared<StoreOfferAfterLevelTrigger>(record, _player);
    }
    if (id == "LESS_X_SKU_Y") {
        return std::make_shared<StoreOfferLessSkuAmountTrigger>(record, _playerInventory);
    }
    // A record without an id ends up here too.
    return _defaultTriggerFactory ? _defaultTriggerFactory->CreateTrigger(record) : nullptr;
}

} // namespace Corvella::Tillora
