/*
 * Builds the plugins of a new word level in two separate steps: a list of ids decides which
 * plugins it has and in what order, and a map from id to factory decides how each is made. The map
 * is unordered and has entries for features that a given level may not use, so membership and
 * order come from the id list alone. A caller gets the map from CreateFactories, can add entries
 * to it, and hands it to CreateNewLevelPlugins, which runs the factories that the list asks for.
 * No state is kept between calls.
 */
#include "puzzle/plugins/WordGameLevelPlugins.h"

#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

// Both chase flags must be set to drop the ordinary features; an active chase without a campaign
// still gets them. With saves on, that case gives 4 + 7 + 1 + 1 = 13 ids, while a chase with a
// campaign gives 4 + 1 + 1 + 1 = 7.
std::vector<std::string> WordGameLevelPlugins::NewLevelPluginIds(const Conditions& conditions) {
    std::vector<std::string> ids{WordGameAnalyticsPlugin::PluginId, WordPuzzleLevelConfigPlugin::PluginId,
                                 WordPuzzleLetterWheelPlugin::PluginId, WordPuzzleBonusWordsPlugin::PluginId};
    if (conditions.DailyChaseActive && conditions.HasDailyChaseCampaign) {
        // The chase is the only feature of its level.
        ids.emplace_back(WordPuzzleGameDailyChasePlugin::PluginId);
    } else {
        ids.insert(ids.end(),
                   {WordPuzzleGameBeetlePlugin::PluginId, WordPuzzleInGameRewardsPlugin::PluginId,
                    WordPuzzleCollectionsPlugin::PluginId, WordPuzzleSeasonalQuestPlugin::PluginId,
                    WordPuzzleBubbleGiftPlugin::PluginId, "LevelRush", WordPuzzleTournamentsPlugin::PluginId});
    }
    if (conditions.UsesSaves) {
        ids.emplace_back(WordPuzzleGameSavePlugin::PluginId);
    }
    ids.emplace_back("SyncModel");
    return ids;
}

// Makes no plugin yet: each factory asks the context for its services only when it is called. The
// factories that need the context share its ownership, so the map keeps it alive, and the values
// of the level are copied, so the level may go once this returns.
WordGameLevelPlugins::Factories WordGameLevelPlugins::CreateFactories(std::shared_ptr<ITilloraPluginContext> context,
                                                                      const NewLevel& level) {
    // Checked here because the factories dereference the context later, far from the caller that
    // passed it.
    if (!context) {
        throw ArgumentNullException("context");
    }
    using Plugin = WordPuzzle::PluginPtr;
    Factories factories;
    factories[WordGameAnalyticsPlugin::PluginId] = [context, mode = level.Mode]() -> Plugin {
        return std::make_shared<WordGameAnalyticsPlugin>(context->ServiceProvider(),
                                                         context->PreGameBoosterController(),
                                                         context->SwitchController(), context->WordGameLogger(), mode);
    };
    factories[WordPuzzleLevelConfigPlugin::PluginId] = [context, state = level.Config]() -> Plugin {
        return std::make_shared<WordPuzzleLevelConfigPlugin>(context->PlayerInventory(), state);
    };
    factories[WordPuzzleLetterWheelPlugin::PluginId] = [state = level.Letters]() -> Plugin {
        return std::make_shared<WordPuzzleLetterWheelPlugin>(state);
    };
    factories[WordPuzzleBonusWordsPlugin::PluginId] = [context]() -> Plugin {
        return std::make_shared<WordPuzzleBonusWordsPlugin>(context->ServiceProvider());
    };
    // No saved state is passed here or in the factories below, so these features start fresh.
    factories[WordPuzzleGameBeetlePlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateBeetle(*context, std::nullopt);
    };
    factories[WordPuzzleGameDailyChasePlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateDailyChase(*context, std::nullopt);
    };
    factories[WordPuzzleInGameRewardsPlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateInGameRewards(*context, std::nullopt);
    };
    factories[WordPuzzleCollectionsPlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateCollections(*context, std::nullopt);
    };
    factories[WordPuzzleSeasonalQuestPlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateSeasonalQuest(*context, std::nullopt);
    };
    factories[WordPuzzleBubbleGiftPlugin::PluginId] = [context]() -> Plugin {
        return TilloraPluginFactory::CreateBubbleGift(*context, std::nullopt);
    };
    factories[WordPuzzleTournamentsPlugin::PluginId] = [context]() -> Plugin {
        return std::make_shared<WordPuzzleTournamentsPlugin>(context->ServiceProvider(), std::nullopt);
    };
    factories[WordPuzzleGameSavePlugin::PluginId] = [context]() -> Plugin {
        return std::make_shared<WordPuzzleGameSavePlugin>(context->WordGameFeature(), std::nullopt);
    };
    return factories;
}

// With an unextended map from CreateFactories, an ordinary level with saves lists 13 ids and gets
// 11 plugins, as "LevelRush" and "SyncModel" have no entry.
std::vector<WordPuzzle::PluginPtr> WordGameLevelPlugins::CreateNewLevelPlugins(const Conditions& conditions,
                                                                               const Factories& factories) {
    std::vector<WordPuzzle::PluginPtr> plugins;
    for (const auto& id : NewLevelPluginIds(conditions)) {
        const auto factory = factories.find(id);
        // An empty factory counts as a missing one; calling it would throw std::bad_function_call.
        if (factory == factories.end() || !factory->second) {
            continue;
        }
        auto plugin = factory->second();
        if (!plugin) {
            throw InvalidOperationException("The factory of the plugin " + id + " made no plugin.");
        }
        // A factory stored under the wrong key would otherwise put its plugin in another one's
        // place in the order.
        if (plugin->Id() != id) {
            throw InvalidOperationException("The factory of the plugin " + id + " made the plugin " + plugin->Id() +
                                            ".");
        }
        plugins.push_back(std::move(plugin));
    }
    return plugins;
}

} // namespace Corvella::Tillora
