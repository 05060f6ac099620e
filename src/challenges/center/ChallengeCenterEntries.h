#pragma once

// The game's challenge ids and the challenge each one makes, registered in their fixed order. Every entry
// reads what it hands its challenge from the sources when it runs, not when it is registered, so a feature
// built after the registration is handed over too; an empty source hands null.
//
// The gates say whether the feature a challenge needs is on (initialized and enabled, with what the challenge
// names: a current seasonal room, a design-points campaign, ...); an empty gate answers "off", so a challenge
// that needs it is never valid.

#include "challenges/center/ChallengeCenterFactory.h"

#include "backend/cloud/PlayerSignInMode.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "player/skus/SkuId.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct ChallengeCenterGates {
    using Gate = std::function<bool()>;
    Gate SeasonalRooms;
    Gate DailyChase;
    Gate Gifts;
    Gate DailyBonus;
    Gate Notifications;
    // The device's notifications are switched on.
    Gate SystemNotifications;
    Gate Teams;
    Gate PlayerHasTeam;
    Gate PiggyBank;
    Gate Tiles;
    Gate SeasonalQuest;
    Gate DesignPoints;
    Gate DailyWord;
    Gate Collections;
    Gate CollectionEvents;
    Gate Leaderboard;
    Gate Tournaments;
};

struct ChallengeCenterSources {
    using Source = std::function<std::shared_ptr<void>()>;
    // The player record (an IPlayer) and its inventory (an IPlayerInventory).
    Source Player;
    Source Inventory;
    // The update dispatcher (an IUpdateProvider) and the segments (an ISegmentQueryable).
    Source UpdateDispatcher;
    Source Segments;
    Source SeasonalRooms;
    Source DailyChase;
    Source Gifts;
    Source DailyBonus;
    Source Notifications;
    Source Teams;
    Source PiggyBank;
    Source Tiles;
    Source SeasonalQuest;
    Source DesignPoints;
    Source DailyWord;
    Source Collections;
    Source CollectionEvents;
    Source Leaderboard;
    Source Tournaments;

    ChallengeCenterGates Gates;
    // The player's sign-in mode (empty: anonymous) and rate-us stars (empty: none given).
    std::function<Cloud::PlayerSignInMode()> SignInMode;
    std::function<std::int32_t()> RateUsStars;
    // The inventory's awards (SKU, amount, funnel); empty: none are heard.
    std::function<EventSubscription(std::function<void(SkuId, std::int64_t, const std::shared_ptr<const Funnel>&)>)>
        SkuAwards;
    // Whether another app is installed (empty: the device's check).
    std::function<bool(const std::string& package, const std::string& scheme)> IsAppInstalled;
    // Runs a call after a delay (empty: at once).
    std::function<void(std::chrono::milliseconds, std::function<void()>)> Delay;
    // Reads an integer preference (empty: the engine's preferences).
    std::function<std::int32_t(const std::string& key)> IntPreference;
};

// The stored-preference key the session-time challenge reads.
inline constexpr const char* ChallengeSessionTimeKey = "LastSessionTime";

// ArgumentException when the factory already holds one of the ids.
void AddChallengeCenterChallenges(ChallengeCenterFactory& factory, const ChallengeCenterSources& sources);

} // namespace Corvella::Tillora
