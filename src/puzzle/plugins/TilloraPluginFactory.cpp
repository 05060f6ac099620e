/*
 * Makes a level's item plugins out of the application context and hands the optional state on
 * untouched, so one path serves new and restored levels. Three of the plugins get just the service
 * provider and the state; for the beetle, the daily chase and the bubble gift the needed parts are
 * picked out here. A missing level screen or booster controller is passed on as null, while a
 * missing daily-chase campaign stops the creation with an exception.
 */
#include "puzzle/plugins/TilloraPluginFactory.h"

#include "puzzle/plugins/TilloraPluginSerializer.h"

namespace Corvella::Tillora {

using States::ServiceProviderExtensions;

std::shared_ptr<WordPuzzleGameBeetlePlugin>
TilloraPluginFactory::CreateBeetle(ITilloraPluginContext& context,
                                   std::optional<WordPuzzleGameBeetlePlugin::State> state) {
    auto& services = context.ServiceProvider();
    const auto boosters = context.PreGameBoosterController();
    // Without a booster controller the plugin is still made, with a null beetle asset.
    return std::make_shared<WordPuzzleGameBeetlePlugin>(
        boosters ? boosters->BeetleAsset() : nullptr, context.PlayerInventory(), context.WordGameFeature(),
        context.WordGame(), ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(services),
        ServiceProviderExtensions::GetRequiredService<IMessenger>(services),
        ServiceProviderExtensions::GetRequiredService<Analytics::IAnalyticsProvider>(services), std::move(state));
}

std::shared_ptr<WordPuzzleGameDailyChasePlugin>
TilloraPluginFactory::CreateDailyChase(ITilloraPluginContext& context,
                                       std::optional<WordPuzzleGameDailyChasePlugin::State> state) {
    auto& services = context.ServiceProvider();
    std::shared_ptr<IDailyChaseCampaign> campaign;
    // The lookup is optional here: no feature and a feature without a campaign both leave the
    // pointer null and so end in the same exception below.
    if (const auto feature = ServiceProviderExtensions::GetService<IDailyChaseFeature>(services)) {
        feature->TryGetCampaign(campaign);
    }
    // Has to run before the plugin is built: it gives back the same pointer when one is set and
    // throws otherwise, so the constructor below gets a campaign in any case.
    campaign = TilloraPluginSerializer::RequireDailyChaseCampaign(std::move(campaign));
    const auto screen = context.WordGame();
    return std::make_shared<WordPuzzleGameDailyChasePlugin>(
        screen ? screen->DailyChaseController() : nullptr, std::move(campaign),
        ServiceProviderExtensions::GetRequiredService<IMessenger>(services),
        ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(services), std::move(state));
}

std::shared_ptr<WordPuzzleInGameRewardsPlugin>
TilloraPluginFactory::CreateInGameRewards(ITilloraPluginContext& context,
                                          std::optional<WordPuzzleInGameRewardsPlugin::StateDto> state) {
    return std::make_shared<WordPuzzleInGameRewardsPlugin>(context.ServiceProvider(), std::move(state));
}

std::shared_ptr<WordPuzzleCollectionsPlugin>
TilloraPluginFactory::CreateCollections(ITilloraPluginContext& context,
                                        std::optional<WordPuzzleCollectionsPlugin::State> state) {
    return std::make_shared<WordPuzzleCollectionsPlugin>(context.ServiceProvider(), std::move(state));
}

std::shared_ptr<WordPuzzleSeasonalQuestPlugin>
TilloraPluginFactory::CreateSeasonalQuest(ITilloraPluginContext& context,
                                          std::optional<WordPuzzleSeasonalQuestPlugin::State> state) {
    return std::make_shared<WordPuzzleSeasonalQuestPlugin>(context.ServiceProvider(), std::move(state));
}

std::shared_ptr<WordPuzzleBubbleGiftPlugin>
TilloraPluginFactory::CreateBubbleGift(ITilloraPluginContext& context,
                                       std::optional<WordPuzzleBubbleGiftPlugin::State> state) {
    // Held in a local so that the null test and the call see the same screen.
    const auto screen = context.WordGame();
    return std::make_shared<WordPuzzleBubbleGiftPlugin>(
        context.ServiceProvider(), screen ? screen->BubbleGiftButtonController() : nullptr, std::move(state));
}

} // namespace Corvella::Tillora
