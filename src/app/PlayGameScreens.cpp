// The game's screens under the UI root: the installers' screens, the popup manager and what draws above it, and the
// lobby's Play and the back key.

#include "app/FarmDataHooks.h"
#include "app/GameApplicationInfo.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelBoosters.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "farm/camera/SceneCamera.h"
#include "farm/popups/FarmPopupsServices.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "save/SaveManager.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "story/scene/ScriptManager.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/GameFarmPopups.h"
#include "app/GamePlacements.h"

#include "app/LocationEffectServices.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/popups/framework/PopupServices.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FlowPopups.h"
#include "app/GameChoicesPopup.h"
#include "app/GameFeatures.h"
#include "app/GameModesView.h"
#include "app/GameStory.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/compose/ISharedPopups.h"
#include "app/infrastructure/ServiceComposition.h"
#include "challenges/InGameBoostersFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/ApplicationMessages.h"

#include "ads/IRewardedVideoAds.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "player/profile/app/PlayerProfileReports.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCostProvider.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "wordgame/endlevel/EndLevelServices.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/compose/ILobby.h"

namespace Corvella::App {

using namespace Tillora;

// Creates the one UI root and has the installers fill it, then connects the lobby's Play and the
// back key to the game. The order matters: the root is stored in uiRoot_ before any installer
// runs, and the lobby is looked up after they have finished. CreateLobbyTasks later builds its
// view under the same root, and does nothing if this has not run. Both input handlers reach the
// game through a weak pointer and do nothing once it is gone.
void PlayGame::CreateScreens() {
    Engine::GameObject* root = Engine::GameObject::Create("UI");
    // The canvas is laid out against a portrait reference of 1080 by 1920 units, so sizes under
    // this root are in those units and not in device pixels.
    root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    // Keeps the root, and with it the screens and popups below it, when another scene is loaded.
    Engine::Object::DontDestroyOnLoad(root);
    uiRoot_.Reset(root);

    // With no installers the root stays bare, and the steps below still run: the lobby is tested
    // for null, and the back key is connected regardless.
    if (installers_) {
        // Screens go in first, popups second and the parts above the popups last. Changing this
        // sequence risks a popup ending up behind the screen it should cover.
        installers_->InstallScreens(*root);
        // The popup manager over every part's popups (compose/PopupManagerInstaller), then what draws above them.
        installers_->InstallPopups(*root);
        installers_->InstallOverPopups(*root);
    }
    // weak_from_this gives a usable pointer only when a shared_ptr already owns the game. Called
    // from the constructor it would be empty, and both handlers below would silently do nothing.
    std::weak_ptr<PlayGame> weak = weak_from_this();
    if (LobbyScreen* lobby = FoundLobbyScreen()) {
        // The subscription is kept in a member while its handler captures the game weakly. A
        // strong capture could let the game keep itself alive through its own handler.
        playSubscription_ = lobby->PlayClicked().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->PlayFromLobby();
            }
        });
        // The lobby starts hidden, and nothing in this method shows it again; whoever opens the
        // lobby has to activate it. Play is connected before this, so it is ready by the time the
        // lobby appears.
        lobby->GetGameObject()->SetActive(false);
    }

    // Without a current UI system the back key is left unconnected, and this method does not try
    // again later, so the system has to exist before the screens are made.
    if (auto* ui = Engine::UI::UISystem::Current()) {
        backSubscription_ = ui->Events().BackPressed().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->OnBack();
            }
        });
    }
}

} // namespace Corvella::App
