#pragma once

// The plugins a new word level carries, in the one order every hook call and every saved plugin list follows.

#include "puzzle/engine/WordPuzzleGamePluginsCollection.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

struct WordGameLevelPlugins {
    // What the plugin set of a new level depends on.
    struct Conditions {
        // A daily-chase level is being played.
        bool DailyChaseActive = false;
        // The daily-chase feature has a current campaign.
        bool HasDailyChaseCampaign = false;
        // The word-game feature saves in-progress levels.
        bool UsesSaves = false;
    };

    using Factory = std::function<WordPuzzle::PluginPtr()>;
    using Factories = std::unordered_map<std::string, Factory>;

    // "WordGameAnalytics", "Config", "Letters", "BonusWords"; then "DailyChase" alone for a daily-chase level
    // whose feature has a campaign, otherwise "Beetle", "InGameRewards", "Collections", "SeasonalQuest",
    // "BubbleGift", "LevelRush", "Tournaments"; then "Save" when saves are used; "SyncModel" last.
    static std::vector<std::string> NewLevelPluginIds(const Conditions& conditions);

    // The plugins of a new level: the factory of each id of NewLevelPluginIds, in that order. An id without a
    // factory is left out (its plugin is not part of the caller's build); a factory that makes no plugin, or a
    // plugin with another id, fails with an InvalidOperationException.
    static std::vector<WordPuzzle::PluginPtr> CreateNewLevelPlugins(const Conditions& conditions,
                                                                    const Factories& factories);
};

} // namespace Corvella::Tillora
