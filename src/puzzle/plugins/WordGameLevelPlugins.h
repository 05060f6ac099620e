#pragma once

// The plugins a new word level carries, in the one order every hook call and every saved plugin list follows.

#include "puzzle/plugins/GameMode.h"
#include "puzzle/plugins/ITilloraPluginContext.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"

#include "puzzle/engine/WordPuzzleGamePluginsCollection.h"

#include <functional>
#include <memory>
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

    // What the plugins of one new level start from.
    struct NewLevel {
        // The screen mode the level is started from.
        GameMode Mode = GameMode::Word;
        // The "Config" plugin's starting state (WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState).
        WordPuzzleLevelConfigPlugin::State Config;
        // The "Letters" plugin's starting state (WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState).
        WordPuzzleLetterWheelPlugin::State Letters;
    };

    // A factory for every plugin of this library, each making it without a saved state from the context: the
    // plugins that live elsewhere ("SyncModel", "LevelRush") are added by their owners. A missing context fails
    // with an ArgumentNullException.
    static Factories CreateFactories(std::shared_ptr<ITilloraPluginContext> context, const NewLevel& level);

    // The plugins of a new level: the factory of each id of NewLevelPluginIds, in that order. An id without a
    // factory is left out (its plugin is not part of the caller's build); a factory that makes no plugin, or a
    // plugin with another id, fails with an InvalidOperationException.
    static std::vector<WordPuzzle::PluginPtr> CreateNewLevelPlugins(const Conditions& conditions,
                                                                    const Factories& factories);
};

} // namespace Corvella::Tillora
