#pragma once

// Everything the level screen's controller is handed by whoever builds the level screen. The seams of the
// subsystems not built yet default to their stand-ins; the rest may be null where the comment says so.

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"
#include "challenges/IInGameBoostersFeature.h"
#include "events/dailychase/IDailyChaseFeature.h"
#include "events/dailychase/IDailyChaseRewards.h"
#include "events/saga/ISagaLevelProgress.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/logging/ILogger.h"
#include "platform/cloud/CrashReporting.h"
#include "player/skus/ISkuCostProvider.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "wordgame/game/IDailyChaseLevelView.h"
#include "wordgame/game/IWordGameLevelFlow.h"
#include "wordgame/game/IWordGameLives.h"
#include "wordgame/game/IWordGamePopups.h"
#include "wordgame/game/WordGameStandIns.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/screen/ISoundPlayer.h"

#include <functional>
#include <memory>

namespace Corvella::Popups {
class ICoroutinesUtil;
}

namespace Corvella::Tillora {

class PlacementCollection;
class Player;

struct WordGameServices {
    // The player. Required.
    std::shared_ptr<Tillora::Player> PlayerProfile;
    // The level's puzzle (restored or new) and the word-game feature's part in a level (WordGameLevelFlow).
    // Required to start a level through StartLevelAsync.
    std::shared_ptr<IWordGameLevelFlow> LevelFlow;

    // The shell: game mode and its switch, the game funnel id and error events, the game mode id and session
    // id, delayed calls on the application root (they outlive the screen). Each may be null: no mode switch,
    // no error events, no ids; delayed calls then run on the engine's tweens.
    std::shared_ptr<IGameManager> GameManager;
    std::shared_ptr<IWordGameApplication> Application;
    std::shared_ptr<const IAppInfo> AppInfo;
    std::shared_ptr<Popups::ICoroutinesUtil> Coroutines;

    // Placements and popups. May be null: nothing raised, nothing shown.
    std::shared_ptr<PlacementCollection> Placements;
    std::shared_ptr<IWordGamePopups> PopupShower;
    // The lives logic. Null: every level may be played and none costs a life.
    std::shared_ptr<IWordGameLives> Lives;

    // May be null.
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Analytics::IAnalyticsProvider> AnalyticsProvider;
    std::shared_ptr<Cloud::CrashReporting> CrashLog;
    std::shared_ptr<Logging::ILogger> Logger;
    // Remote configuration ("game_tooltip_level", "game_tooltip_show_count", "level_quit_inter_segments").
    std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
    std::shared_ptr<Segments::ISegmentQueryable> SegmentQueries;
    std::shared_ptr<Presentation::ISoundPlayer> Sounds;
    // The coin cost of one "RefillLives" for the out-of-lives event.
    std::shared_ptr<const ISkuCostProvider> SkuCosts;

    // Live-ops around the level. Each may be null: no daily chase campaign, no saga progress.
    std::shared_ptr<IDailyChaseFeature> DailyChaseFeature;
    std::shared_ptr<IDailyChaseRewards> DailyChaseRewards;
    std::shared_ptr<IDailyChaseLevelView> DailyChaseController;
    // What the chase level's plugin drives on this screen (the bee on its cell, the bar, the free bees); usually the
    // same object as DailyChaseController.
    std::shared_ptr<IDailyChaseController> DailyChaseItems;
    std::shared_ptr<ISagaLevelProgress> Saga;
    // The in-game boosters campaign (instant buys of boosters). May be null: no campaign.
    std::shared_ptr<IInGameBoostersFeature> InGameBoosters;
    // The bubble gift's button on the level screen, which the level's butterfly flies to. May be null: no button.
    std::shared_ptr<IBubbleGiftButtonController> BubbleGiftButton;
    // Told of each completed level right after its LevelCompletedMessage (the attribution counts the levels
    // completed in one run). May be empty.
    std::function<void()> LevelsInSessionCompleted;

    // Not built yet: stand-ins by default.
    std::shared_ptr<IWordGameAds> Ads = std::make_shared<NoWordGameAds>();
    std::shared_ptr<IWordGameTutorials> Tutorials = std::make_shared<NoWordGameTutorials>();
    std::shared_ptr<IWordGameHud> Hud = std::make_shared<PlainWordGameHud>();
    std::shared_ptr<IInLevelFeatures> Features = std::make_shared<NoInLevelFeatures>();
    std::shared_ptr<IWordDefinitions> WordDefinitions = std::make_shared<NoWordDefinitions>();
};

} // namespace Corvella::Tillora
