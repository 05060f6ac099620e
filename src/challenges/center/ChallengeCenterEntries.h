#pragma once

// The game's challenge ids and the challenge each one makes, registered in their fixed order. Every entry
// reads what it hands its challenge from the sources when it runs, not when it is registered, so a feature
// built after the registration is handed over too; an empty source hands null.

#include "challenges/center/ChallengeCenterFactory.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct ChallengeCenterSources {
    using Source = std::function<std::shared_ptr<void>()>;
    // The player record and its inventory.
    Source Player;
    Source Inventory;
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
};

// The stored-preference key the session-time challenge reads.
inline constexpr const char* ChallengeSessionTimeKey = "LastSessionTime";

// ArgumentException when the factory already holds one of the ids.
void AddChallengeCenterChallenges(ChallengeCenterFactory& factory, const ChallengeCenterSources& sources);

} // namespace Corvella::Tillora
