#pragma once

// The player record as segments, analytics, teams, tournaments, the level plugins and the features read it:
// identity, counters, payer statistics and the sub-stores. Player2 is the one implementation.

#include "player/record/Decimal.h"
#include "player/record/IPlayerInventory.h"
#include "player/record/IPlayerKeyValueStorage.h"
#include "player/record/IPlayerPaymentHistory.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IPlayer {
public:
    virtual ~IPlayer() = default;

    virtual const std::string& UserId() const = 0;
    // The id the account started with.
    virtual const std::string& OriginalUserId() const = 0;
    // "A", "B" or "C".
    virtual const std::string& DiffGroup() const = 0;
    virtual UtcTime InstallTime() const = 0;
    virtual UtcTime LastSessionStartTime() const = 0;
    virtual std::int32_t SessionCount() const = 0;
    virtual std::int32_t DaysActive() const = 0;
    // The last level won; 0 for a new player.
    virtual std::int32_t Level() const = 0;
    virtual bool IsPayer() const = 0;
    virtual Decimal MedianPurchase() const = 0;
    virtual Decimal LifetimeValue() const = 0;
    virtual std::int32_t DepositCount() const = 0;
    virtual UtcTime LastPurchaseTime() const = 0;
    // The language code, such as "en".
    virtual const std::string& Language() const = 0;
    // None until the country is known.
    virtual const std::optional<std::string>& Country() const = 0;
    // ArgumentException "Country" for an empty code.
    virtual void SetCountry(const std::string& country) = 0;
    virtual std::string Name() const = 0;
    // -1 for none.
    virtual std::int32_t AvatarIndex() const = 0;
    virtual IPlayerKeyValueStorage& Vars() = 0;
    virtual IPlayerKeyValueStorage& Features() = 0;
    virtual IPlayerInventory& Inventory() = 0;
    virtual IPlayerPaymentHistory& Payments() = 0;
};

struct PlayerExtensions {
    // The variable "joinedToMailingList" is "y".
    static bool IsJoinedToMailingList(IPlayer& player) {
        std::string value;
        return player.Vars().TryGetValue("joinedToMailingList", value) && value == "y";
    }
};

} // namespace Corvella::Tillora
