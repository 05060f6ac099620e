#include "puzzle/plugins/WordGameLevelPlugins.h"

#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

std::vector<std::string> WordGameLevelPlugins::NewLevelPluginIds(const Conditions& conditions) {
    std::vector<std::string> ids{WordGameAnalyticsPlugin::PluginId, WordPuzzleLevelConfigPlugin::PluginId,
                                 WordPuzzleLetterWheelPlugin::PluginId, WordPuzzleBonusWordsPlugin::PluginId};
    if (conditions.DailyChaseActive && conditions.HasDailyChaseCampaign) {
        // The chase is the only feature of its level.
        ids.emplace_back("DailyChase");
    } else {
        ids.insert(ids.end(), {"Beetle", "InGameRewards", "Collections", "SeasonalQuest", "BubbleGift", "LevelRush",
                               WordPuzzleTournamentsPlugin::PluginId});
    }
    if (conditions.UsesSaves) {
        ids.emplace_back(WordPuzzleGameSavePlugin::PluginId);
    }
    ids.emplace_back("SyncModel");
    return ids;
}

std::vector<WordPuzzle::PluginPtr> WordGameLevelPlugins::CreateNewLevelPlugins(const Conditions& conditions,
                                                                               const Factories& factories) {
    std::vector<WordPuzzle::PluginPtr> plugins;
    for (const auto& id : NewLevelPluginIds(conditions)) {
        const auto factory = factories.find(id);
        if (factory == factories.end() || !factory->second) {
            continue;
        }
        auto plugin = factory->second();
        if (!plugin) {
            throw InvalidOperationException("The factory of the plugin " + id + " made no plugin.");
        }
        if (plugin->Id() != id) {
            throw InvalidOperationException("The factory of the plugin " + id + " made the plugin " + plugin->Id() +
                                            ".");
        }
        plugins.push_back(std::move(plugin));
    }
    return plugins;
}

} // namespace Corvella::Tillora
