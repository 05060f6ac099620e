#pragma once

// How the item plugins are made from the application context: with no state for a new level, with the saved
// state for a restored one. The plugin serializer's restore factories and the factories of a new level's
// plugins both make them here.

#include "puzzle/plugins/ITilloraPluginContext.h"
#include "puzzle/plugins/WordPuzzleBubbleGiftPlugin.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameBeetlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"
#include "puzzle/plugins/WordPuzzleInGameRewardsPlugin.h"
#include "puzzle/plugins/WordPuzzleSeasonalQuestPlugin.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

struct TilloraPluginFactory {
    // With the pre-level booster controller's beetle asset, the player's inventory, the word-game feature, the
    // level screen, and the logger factory, messenger and analytics provider of the service provider.
    static std::shared_ptr<WordPuzzleGameBeetlePlugin>
    CreateBeetle(ITilloraPluginContext& context, std::optional<WordPuzzleGameBeetlePlugin::State> state);
    // With the level screen's daily-chase controller and the current campaign of the daily-chase feature; without
    // a current campaign it fails with InvalidOperationException "Unable to restore the daily chase plugin.".
    static std::shared_ptr<WordPuzzleGameDailyChasePlugin>
    CreateDailyChase(ITilloraPluginContext& context, std::optional<WordPuzzleGameDailyChasePlugin::State> state);
    static std::shared_ptr<WordPuzzleInGameRewardsPlugin>
    CreateInGameRewards(ITilloraPluginContext& context, std::optional<WordPuzzleInGameRewardsPlugin::StateDto> state);
    static std::shared_ptr<WordPuzzleCollectionsPlugin>
    CreateCollections(ITilloraPluginContext& context, std::optional<WordPuzzleCollectionsPlugin::State> state);
    static std::shared_ptr<WordPuzzleSeasonalQuestPlugin>
    CreateSeasonalQuest(ITilloraPluginContext& context, std::optional<WordPuzzleSeasonalQuestPlugin::State> state);
    // With the level screen's bubble-gift button.
    static std::shared_ptr<WordPuzzleBubbleGiftPlugin>
    CreateBubbleGift(ITilloraPluginContext& context, std::optional<WordPuzzleBubbleGiftPlugin::State> state);
};

} // namespace Corvella::Tillora
