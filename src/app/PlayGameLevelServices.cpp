// The level services step: the level plugins' services, the level services' installer (compose/ILevelServices.h,
// which the accessors here read), the level flow and the game manager.

#include "app/PlayGame.h"

#include "app/GameApplicationInfo.h"
#include "app/GameFeatures.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelServices.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "events/saga/SagaFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <algorithm>

namespace Corvella::App {

using namespace Tillora;

std::int32_t PlayGame::SelectedSagaLevel() const {
    const auto saga = features_ ? features_->SagaFeature() : nullptr;
    return saga ? std::max(1, saga->SelectedLevel()) : 1;
}

void PlayGame::CreateLevelServices() {
    // The level plugins' services; the live-operations features a level's plugins read join them once they are
    // composed (AddLevelFeatures).
    services_.Add<Analytics::IAnalyticsProvider>(analytics_)
        .Add<IPlayer>(player2_)
        .Add<INetworkReachability>(GameConnectionReachability::OfRoot())
        .Add<Logging::ILoggerFactory>(context_.LoggerFactory)
        .Add<IMessenger>(context_.Messenger)
        .Add<IAppInfo>(appInfo_);
    // The level services (compose/LevelServicesInstaller) and the bonus words (their installer), composed as the
    // feature's seam.
    if (installers_) {
        installers_->BeginLevelServices();
    }

    MessengerExtensions::Register<LevelCompletedMessage>(
        *context_.Messenger, *this,
        [](PlayGame& game, LevelCompletedMessage& message) { game.OnLevelCompleted(message.LevelIndex()); });

    gameManager_ = CreateGameManager();
    // The root hands it out as AM::GameManager and initialises it as it registers (also without a root).
    AM::Register(gameManager_);
    // The parts over the game manager, then the puzzle loader over them all.
    if (installers_) {
        installers_->InstallLevelServices();
    }
}

} // namespace Corvella::App
