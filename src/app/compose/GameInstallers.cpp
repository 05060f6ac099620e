#include "app/compose/GameInstallers.h"

#include "app/compose/AdsInstaller.h"
#include "app/compose/AnalyticsInstaller.h"
#include "app/compose/BonusWordsInstaller.h"
#include "app/compose/BoostersInstaller.h"
#include "app/compose/BrillianceInstaller.h"
#include "app/compose/BubbleGiftInstaller.h"
#include "app/compose/ChallengeCenterInstaller.h"
#include "app/compose/CollectionsInstaller.h"
#include "app/compose/ContentImagesInstaller.h"
#include "app/compose/DailyBonusInstaller.h"
#include "app/compose/DailyChaseInstaller.h"
#include "app/compose/DailyWordInstaller.h"
#include "app/compose/DropdownInstaller.h"
#include "app/compose/EndLevelInstaller.h"
#include "app/compose/FarmSceneInstaller.h"
#include "app/compose/FarmTasksInstaller.h"
#include "app/compose/FarmTutorialsInstaller.h"
#include "app/compose/FarmVideoGiftInstaller.h"
#include "app/compose/FeatureSeamsInstaller.h"
#include "app/compose/GiftsInstaller.h"
#include "app/compose/HourlyBonusInstaller.h"
#include "app/compose/InAppMessagesInstaller.h"
#include "app/compose/InLevelRewardsInstaller.h"
#include "app/compose/LevelBackgroundsInstaller.h"
#include "app/compose/LevelCharactersInstaller.h"
#include "app/compose/LevelRushInstaller.h"
#include "app/compose/LevelScreensInstaller.h"
#include "app/compose/LevelServicesInstaller.h"
#include "app/compose/LevelStartInstaller.h"
#include "app/compose/LevelTutorialsInstaller.h"
#include "app/compose/LivesInstaller.h"
#include "app/compose/LobbyInstaller.h"
#include "app/compose/LobbyTasksInstaller.h"
#include "app/compose/MultiplePromotionInstaller.h"
#include "app/compose/MusicInstaller.h"
#include "app/compose/NoAdsInstaller.h"
#include "app/compose/PersonalOfferInstaller.h"
#include "app/compose/PiggyBankInstaller.h"
#include "app/compose/PopupManagerInstaller.h"
#include "app/compose/PurchasingInstaller.h"
#include "app/compose/PuzzleAdventureInstaller.h"
#include "app/compose/RewardOverlayInstaller.h"
#include "app/compose/RewardPopupsInstaller.h"
#include "app/compose/RollingPuzzleInstaller.h"
#include "app/compose/RunWordGameRowInstaller.h"
#include "app/compose/SagaInstaller.h"
#include "app/compose/SaveHooksInstaller.h"
#include "app/compose/SceneManagersInstaller.h"
#include "app/compose/SeasonalQuestInstaller.h"
#include "app/compose/SeasonalRoomsInstaller.h"
#include "app/compose/SharedPopupsInstaller.h"
#include "app/compose/SkuPicturesInstaller.h"
#include "app/compose/StampCardInstaller.h"
#include "app/compose/StoreFeaturesInstaller.h"
#include "app/compose/StoreInstaller.h"
#include "app/compose/StoreOffersInstaller.h"
#include "app/compose/StoryLayerInstaller.h"
#include "app/compose/ThreePartedPromotionInstaller.h"
#include "app/compose/TileStylesInstaller.h"
#include "app/compose/VipBenefitsInstaller.h"
#include "app/compose/WeeklyBonusInstaller.h"
#include "app/compose/WordDefinitionsInstaller.h"
#include "app/compose/WordGameAdsInstaller.h"

namespace Corvella::App {

GameInstallerList MakeGameInstallers() {
    // A new part of the game adds its installer here, at the place of its phases among the others'.
    using Make = std::unique_ptr<GameInstaller> (*)();
    // Each row's comment names the phases it takes part in.
    static constexpr Make Table[] = {
        // level services (once the game manager is made)
        MakeLevelBackgroundsInstaller,
        // placements (the icon table, registered before any part asks for it)
        MakeSkuPicturesInstaller,
        // popups (over every part's listing), release
        MakePopupManagerInstaller,
        MakeMusicInstaller,           // placements, presentation (before the others'), release
        MakeSceneManagersInstaller,   // scene managers (the music's audio controller first), service parts
        MakeRunWordGameRowInstaller,  // placements
        MakeStoreInstaller,           // placements, popups, presentation, release
        MakeLevelScreensInstaller,    // screens, release
        MakeLivesInstaller,           // screens
        MakeSharedPopupsInstaller,    // screens (after the lives)
        MakeTileStylesInstaller,      // features, the features' registrations
        MakeFarmSceneInstaller,       // screens (registered before the popups), farm, release
        MakeFeatureSeamsInstaller,    // placements, features, release
        MakeLobbyInstaller,           // screens, popups, release
        MakeLobbyTasksInstaller,      // screens, popups, over the farm, release
        MakeEndLevelInstaller,        // screens, popups, over the farm, release
        MakeLevelStartInstaller,      // popups
        MakeBoostersInstaller,        // features' boosters
        MakeWordDefinitionsInstaller, // level services, level screens, release
        MakeBonusWordsInstaller,      // level services, feature data, features, popups, level screens
        MakeInLevelRewardsInstaller,  // features, level services (over the bonus words')
        MakeVipBenefitsInstaller,     // features, level services (over the in-level rewards')
        MakeBrillianceInstaller,      // features, level services, level screens, presentation, release
        MakeBubbleGiftInstaller,      // features, release
        MakeGiftsInstaller,           // placements, features
        MakeLevelRushInstaller,       // features' plugin
        MakeCollectionsInstaller,     // features' plugin, level services
        MakePuzzleAdventureInstaller, // the features' registrations, release
        MakeDailyChaseInstaller,      // features, level services
        MakeSagaInstaller,            // placements, features, level services
        MakeLevelCharactersInstaller, // level screens
        MakeStoryLayerInstaller,      // level services, over the popups, release
        MakeRewardOverlayInstaller,   // over the popups
        MakeChallengeCenterInstaller, // screens, presentation, release
        MakeSaveHooksInstaller,       // presentation, release
        MakeLevelTutorialsInstaller,  // level screens (once every part has attached)
        MakeFarmTutorialsInstaller,   // level services, popups
        MakeAnalyticsInstaller,       // service parts
        MakeContentImagesInstaller,   // service parts
        MakePurchasingInstaller,      // service parts, service data, release
        MakeAdsInstaller,             // service parts, over the popups, release
        MakeDailyWordInstaller,       // placements, features, popups, release
        MakeHourlyBonusInstaller,     // placements, presentation, release
        MakeWordGameAdsInstaller,     // placements, level services, presentation, release
        MakeFarmVideoGiftInstaller,   // presentation, release
        MakePiggyBankInstaller,       // placements, popups, presentation, release
        MakeRewardPopupsInstaller,    // popups, presentation
        MakeDailyBonusInstaller,      // placements, popups, presentation, release
        MakeNoAdsInstaller,           // features, presentation
        MakeInAppMessagesInstaller,   // features (the messages' popup)
        MakeStoreOffersInstaller,     // placements, popups, presentation, release
        MakeStoreFeaturesInstaller,   // features
        // placements, features, the features' registrations, release
        MakeMultiplePromotionInstaller,
        MakeThreePartedPromotionInstaller, // features
        MakeRollingPuzzleInstaller,        // placements, features, popups, presentation, release
        MakeSeasonalQuestInstaller,        // features, feature data, level services, presentation, release
        MakeSeasonalRoomsInstaller,        // placements, feature data, features, popups, over the popups, over the farm
        MakeStampCardInstaller,            // placements, features, popups, release
        MakeWeeklyBonusInstaller,          // features, the features' registrations, release
        MakePersonalOfferInstaller,        // features, placements, popups, presentation, release
        MakeDropdownInstaller, // the features' registrations, level screens (after the weekly bonus'), release
        // level services (the puzzle loader after every other part's), the end of the level services
        MakeLevelServicesInstaller,
        // the end of the services step, release (last: the farm's task services go after every other part's)
        MakeFarmTasksInstaller,
    };
    GameInstallerList installers;
    for (const Make make : Table) {
        installers.push_back(make());
    }
    return installers;
}

} // namespace Corvella::App
