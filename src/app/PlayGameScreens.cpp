// The game's screens under the UI root: the lobby, the level's popup manager with every popup the game lists, the
// story layer, the reward overlay, the seasonal screens and the lobby's buttons.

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

namespace Corvella::App {

using namespace Tillora;

namespace {

// The level screen now loaded, whichever it is; none outside a level.
class CurrentLevelScreen final : public IWordGameScreenProvider {
public:
    explicit CurrentLevelScreen(std::function<std::shared_ptr<IWordGameScreenProvider>()> current)
        : current_(std::move(current)) {}
    IWordGameScreen* CurrentScreen() override {
        const auto screen = current_();
        return screen ? screen->CurrentScreen() : nullptr;
    }
    std::optional<RunningLevel> CurrentLevel() override {
        const auto screen = current_();
        return screen ? screen->CurrentLevel() : std::nullopt;
    }

private:
    std::function<std::shared_ptr<IWordGameScreenProvider>()> current_;
};

// The screens as the popups around a level see them: "game" in a level; there is no back stack of scenes.
class ModeNavigation final : public IScreenNavigation {
public:
    explicit ModeNavigation(std::shared_ptr<const IAppInfo> appInfo) : appInfo_(std::move(appInfo)) {}
    std::string CurrentScreenId() const override { return appInfo_->IsInLevel() ? "game" : "lobby"; }
    void Back() override {}
    void NavigateToScene(const std::string&) override {}

private:
    std::shared_ptr<const IAppInfo> appInfo_;
};

} // namespace

void PlayGame::CreateScreens() {
    const auto layouts = context_.Resources / "layouts";
    Engine::GameObject* root = Engine::GameObject::Create("UI");
    root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    Engine::Object::DontDestroyOnLoad(root);
    uiRoot_.Reset(root);

    if (installers_) {
        installers_->InstallScreens(*root);
    }

    LevelPopups::Services popups;
    popups.GameManager = gameManager_;
    popups.Analytics = analytics_;
    popups.ErrorEvents = appInfo_;
    popups.Localization = localization_;
    popups.Player = player2_;
    popups.SkuCosts = skuCosts_;
    popups.Lives = LivesLogic();
    std::weak_ptr<PlayGame> screens = weak_from_this();
    popups.Screens = std::make_shared<CurrentLevelScreen>([screens]() -> std::shared_ptr<IWordGameScreenProvider> {
        const auto view = screens.lock() ? LevelScreen() : nullptr;
        return view ? view->ScreenProvider() : nullptr;
    });
    popups.Navigation = std::make_shared<ModeNavigation>(appInfo_);
    popups.Purchasing = purchasing_;
    popups.Choices = GameChoicesPopup::Services(
        {[screens]() -> FarmController* {
             const auto self = screens.lock();
             return self && self->farmScene_ ? self->farmScene_->Controller() : nullptr;
         },
         placements_,
         // The store screen the store's installer registered with the root.
         AM::AliveInstance() ? AM::AliveInstance()->GetService<Store::IStoreScreen>() : nullptr, player2_,
         farmTasks_ ? farmTasks_->Costs().get() : nullptr, nullptr});
    popups.FlowPopups = RegisterFlowPopups;
    if (const auto boosters = FindLevelBoosters()) {
        popups.BuyBoosters = boosters->BuyPopupServices();
        popups.Woodpecker = boosters->Woodpecker();
    }
    // The shared popups' services the shared popups' installer registered with the root.
    if (const auto shared = AM::AliveInstance() ? AM::AliveInstance()->GetService<ISharedPopups>() : nullptr) {
        popups.SharedPopups = shared->Services();
    }
    popups.MorePopups = FarmPopupsRegistration(popups.Choices);
    if (installers_) {
        installers_->ListPopups(popups.MorePopups);
    }
    popups.SwitchController = std::make_shared<LaterSwitchController>([screens] {
        const auto self = screens.lock();
        return self ? self->SwitchController() : nullptr;
    });
    popups_ = std::make_unique<LevelPopups>(root, std::move(popups));
    if (installers_) {
        installers_->InstallOverPopups(*root);
    }
    std::weak_ptr<PlayGame> weak = weak_from_this();
    if (LobbyScreen* lobby = LobbyScreenView()) {
        playSubscription_ = lobby->PlayClicked().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->PlayFromLobby();
            }
        });
        lobby->GetGameObject()->SetActive(false);
    }

    if (auto* ui = Engine::UI::UISystem::Current()) {
        backSubscription_ = ui->Events().BackPressed().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->OnBack();
            }
        });
    }
}

} // namespace Corvella::App
