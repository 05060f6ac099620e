// The game's popup manager (LevelPopups) under the UI root, over every part's popups: the flow popups of a level and of
// the lobby first, then the farm's, then each installer's (ListPopups), with the services they read of the game (the
// game manager, the player, the prices, the lives, the level screen now loaded, the purchase manager, the choices
// popup's services over the farm, the boosters' buy popup, the shared popups, the farm switch).

#include "app/compose/PopupManagerInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILevelBoosters.h"
#include "app/compose/ISharedPopups.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FlowPopups.h"
#include "app/GameApplicationInfo.h"
#include "app/GameChoicesPopup.h"
#include "app/GameFarmPopups.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "farm/scene/controller/FarmController.h"
#include "placements/PlacementCollection.h"
#include "store/IStoreScreen.h"
#include "store/engine/EnginePurchaseManager.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGamePurchasing.h"
#include "app/compose/ILevelScreens.h"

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

class PopupManagerInstaller final : public GameInstaller {
public:
    void InstallPopups(GameInstall& install, Engine::GameObject& uiRoot) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        LevelPopups::Services popups;
        popups.GameManager = game->ManagerSide()->Manager();
        popups.Analytics = game->Data()->Analytics();
        popups.ErrorEvents = game->Data()->ApplicationInfo();
        popups.Localization = game->Data()->Texts();
        popups.Player = game->Data()->Record();
        popups.SkuCosts = game->Data()->SkuCosts();
        popups.Lives = AM::LivesManagerLogic();
        const std::weak_ptr<PlayGame> screens = game;
        popups.Screens = std::make_shared<CurrentLevelScreen>([screens]() -> std::shared_ptr<IWordGameScreenProvider> {
            const auto view = screens.lock() ? FoundLevelScreen() : nullptr;
            return view ? view->ScreenProvider() : nullptr;
        });
        popups.Navigation = std::make_shared<ModeNavigation>(game->Data()->ApplicationInfo());
        popups.Purchasing = FoundPurchaseManager();
        popups.Choices = GameChoicesPopup::Services(
            {[screens]() -> FarmController* {
                 const auto self = screens.lock();
                 return self && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
             },
             game->Data()->Placements(),
             // The store screen the store's installer registered with the root.
             AM::AliveInstance() ? AM::AliveInstance()->GetService<Store::IStoreScreen>() : nullptr,
             game->Data()->Record(), FoundFarmTasks() ? FoundFarmTasks()->Costs().get() : nullptr,
             // The composed design points feature (none before the features step).
             [screens]() -> std::shared_ptr<Tillora::DesignPointsFeature> {
                 const auto self = screens.lock();
                 const auto features = self ? self->Features()->ComposedFeatures() : nullptr;
                 return features ? features->DesignPointsFeature() : nullptr;
             },
             install.Facts().Messenger});
        popups.FlowPopups = RegisterFlowPopups;
        if (const auto boosters = FindLevelBoosters()) {
            popups.BuyBoosters = boosters->BuyPopupServices();
            popups.Woodpecker = boosters->Woodpecker();
        }
        // The shared popups' services the shared popups' installer registered with the root.
        if (const auto shared = AM::AliveInstance() ? AM::AliveInstance()->GetService<ISharedPopups>() : nullptr) {
            popups.SharedPopups = shared->Services();
        }
        const auto farm = FindGameFarm();
        popups.MorePopups = farm ? farm->PopupsListing(popups.Choices) : nullptr;
        if (GameInstallers* installers = install.Installers()) {
            installers->ListPopups(popups.MorePopups);
        }
        popups.SwitchController = std::make_shared<LaterSwitchController>([screens] {
            const auto self = screens.lock();
            return self ? self->Shell()->SwitchController() : nullptr;
        });
        popups_ = std::make_shared<LevelPopups>(&uiRoot, std::move(popups));
        install.Register<IGamePopups>(popups_);
    }

    // The registration holds the popups until every part has released.
    void Release(GameInstall&) override { popups_.reset(); }

private:
    std::shared_ptr<LevelPopups> popups_;
};

} // namespace

std::shared_ptr<IGamePopups> FindGamePopups() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGamePopups>() : nullptr;
}

IGamePopups* FoundGamePopups() {
    return FindGamePopups().get();
}

std::unique_ptr<GameInstaller> MakePopupManagerInstaller() {
    return std::make_unique<PopupManagerInstaller>();
}

} // namespace Corvella::App
