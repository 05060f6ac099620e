#pragma once

// What the level plugins use of the player and the inventory.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

enum class SkuId : std::int32_t {
    None = 0,
    Coins = 1,
    Ant = 12,
    Pecker = 13,
    PreGameMagicWand = 18,
    PreGameFireworks = 22,
    PreGameFireworksUnlimited = 23,
    AntUnlimited = 24,
    PeckerUnlimited = 25,
    PreGameMagicWandUnlimited = 26,
    Beetle = 47,
};

// A bundle of SKU items, as far as the level code needs it.
class ISkuBundle {
public:
    virtual ~ISkuBundle() = default;
    // The bundle's own text form.
    virtual std::string ToString() const = 0;
};

class IPlayerInventory {
public:
    virtual ~IPlayerInventory() = default;
    // The held amount; 0 when none.
    virtual std::int64_t GetAmount(SkuId sku) const = 0;
    // The remaining time of a timer SKU: the largest span for an infinite amount, zero when expired or absent.
    virtual std::chrono::nanoseconds GetSkuTimer(SkuId sku) const = 0;
};

// The player's integer key-value store ("Vars").
class IPlayerVars {
public:
    virtual ~IPlayerVars() = default;
    virtual bool TryGetInt(std::string_view key, std::int32_t& value) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
};

class IPlayer {
public:
    virtual ~IPlayer() = default;
    // The last level won; 0 for a new player.
    virtual std::int32_t Level() const = 0;
    // The current language code, such as "en".
    virtual std::string Language() const = 0;
    virtual IPlayerVars& Vars() = 0;
    virtual std::shared_ptr<IPlayerInventory> Inventory() = 0;
};

} // namespace Corvella::Tillora
