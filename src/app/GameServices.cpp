/*
 * Gathers the values of one start into a single ServiceCompositionInputs, reading them from the
 * root, the game, the play state, the resources folder and the engine. Most are read once, during
 * the call, so the game's player record has to exist by then to be included. The two callbacks,
 * for the elapsed time and the save's load error, read afresh whenever they are called.
 */
#include "app/GameServices.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameApplicationInfo.h"
#include "app/GameFeatures.h"
#include "app/GamePlayState.h"
#include "app/PlayGame.h"
#include "app/features/NoRemoteImages.h"
#include "app/root/AM.h"
#include "backend/data/IDataProvider.h"
#include "farm/loading/CharacterLoader.h"
#include "features/segments/app/SegmentCollection.h"
#include "platform/assets/AddressableAssets.h"
#include "player/skus/SkuCostProvider.h"
#include "save/SaveManager.h"
#include "store/pages/PaymentPageCollection.h"

#include "app/infrastructure/DeploymentSettings.h"
#include "app/infrastructure/FallbackFontSettings.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "backend/cloud/FirebaseExtensions.h"
#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/InboxMessagesService.h"
#include "backend/cloud/OfflineFirebaseApi.h"
#include "farm/camera/SceneCamera.h"
#include "features/config/ConfigExtensions.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"
#include "framework/states/StateFactory.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "story/scene/ScriptManager.h"
#include "ui/audio/AudioController.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <algorithm>
#include <thread>

namespace Corvella::App {

using namespace Tillora;

ServiceCompositionInputs GameServices::Inputs(AM& root, const std::shared_ptr<PlayGame>& game, const PlayState& state,
                                              const std::filesystem::path& resources, Logging::ILogger& logger) {
    ServiceCompositionInputs inputs;
    // Null without a game, and also before GameStartupData::CreatePlayer has made the record; the
    // run count below relies on this value being set first.
    inputs.Player = game ? game->Data()->Record() : nullptr;
    inputs.FallbackFontLanguageCodes = root.Settings().FallbackFontLanguageCodes;
    inputs.FallbackFontReferences = root.Settings().FallbackFontReferences;
    // The font service loads those references through the engine's addressable system: it learns the fonts'
    // catalogue of the resources folder first.
    if (Engine::EngineAssets::IsInstalled()) {
        FallbackFontSettings::AddCatalog(Engine::EngineAssets::Addressables(), resources, logger);
    }
    inputs.Deployment = DeploymentSettings::Load(resources / DeploymentSettings::FileName, logger);
    // Designated initializers must follow the order in which AdsDeviceInfo declares its fields, so
    // a new one goes in at its declared place.
    inputs.Device = AdsDeviceInfo{.ApplicationVersion = root.VersionStr(),
                                  .DeviceUniqueIdentifier = Engine::SystemInfo::DeviceUniqueIdentifier(),
                                  .OperatingSystem = Engine::SystemInfo::OperatingSystem(),
                                  .DeviceModel = Engine::SystemInfo::DeviceModel(),
                                  .SessionId = root.SessionId(),
                                  .VersionCode = root.VersionCode(),
                                  .DegradedMode = root.IsDegradedMode()};
    inputs.AwakeTimer = root.AwakeTimer();
    inputs.StartTimer = root.StartTimer();
    // Read once here, while the function below reads the clock at each call: composed at 4 s and
    // asked at 10 s, this still holds 4 and the function returns 10.
    inputs.StartupTimer = Engine::Time::RealtimeSinceStartup();
    inputs.TimeSinceAppStart = [] { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); };
    const std::weak_ptr<PlayGame> weak = game;
    inputs.SaveFileLoadError = [weak]() -> std::optional<std::string> {
        // The locked pointer keeps the game alive until the answer is copied out. The save manager
        // is checked separately because ReleaseSaves drops it while the game may still exist. Any
        // non-empty error text is passed on, with no exception for NoSaveFileError as in
        // CreatePlayer's warning.
        const auto held = weak.lock();
        if (!held || !held->Data()->Saves() || held->Data()->Saves()->LastLoadError().empty()) {
            return std::nullopt;
        }
        return held->Data()->Saves()->LastLoadError();
    };
    inputs.OpeningDeeplink = state.OpeningDeeplink;
    // Counts as 0 when there is no player record.
    inputs.RunsInARow = inputs.Player ? inputs.Player->RunsInARow() : 0;
    return inputs;
}

} // namespace Corvella::App
