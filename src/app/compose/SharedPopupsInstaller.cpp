// The popup manager of the game: built once every installer has listed its popups, with the popup services
// installed while it lives; the popups reach the level screen now loaded and the screens as the popups around a level
// see them.

#include "app/compose/SharedPopupsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/FlowPopups.h"
#include "app/GameApplicationInfo.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/PlayGameSharedPopups.h"
#include "app/modes/GameManager.h"

#include "analytics/CVEventManager.h"
#include "backend/config/IAppInfo.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/lives/LivesManagerLogic.h"

namespace Corvella::App {

namespace {

// The level screen now loaded, whichever it is; none outside a level.
class CurrentLevelScreen final : public Tillora::IWordGameScreenProvider {
public:
    Tillora::IWordGameScreen* CurrentScreen() override {
        const auto screen = Current();
        return screen ? screen->CurrentScreen() : nullptr;
    }
    std::optional<Tillora::RunningLevel> CurrentLevel() override {
        const auto screen = Current();
        return screen ? screen->CurrentLevel() : std::nullopt;
    }

private:
    static std::shared_ptr<Tillora::IWordGameScreenProvider> Current() {
        const auto screens = FindPart<GameLevelScreens>();
        return screens && screens->Current() ? screens->Current()->ScreenProvider() : nullptr;
    }
};

// The screens as the popups around a level see them: "game" in a level; there is no back stack of scenes.
class ModeNavigation final : public Tillora::IScreenNavigation {
public:
    explicit ModeNavigation(std::shared_ptr<const IAppInfo> appInfo) : appInfo_(std::move(appInfo)) {}
    std::string CurrentScreenId() const override { return appInfo_->IsInLevel() ? "game" : "lobby"; }
    void Back() override {}
    void NavigateToScene(const std::string&) override {}

private:
    std::shared_ptr<const IAppInfo> appInfo_;
};

class SharedPopupsInstaller final : public GameInstaller {
public:
    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        screens.AddScreenServices([](LevelScreenView::Services& services) {
            services.BoardPopups = PlayGameSharedPopups::BoardPopups();
            services.Tiles = FindPart<Tillora::Presentation::TileFeature>();
        });
    }

    void InstallScreens(GameInstall& install) override {
        LevelPopups::Services popups = std::move(install.ListedPopups());
        install.ListedPopups() = LevelPopups::Services{};
        const auto appInfo = FindPart<GameApplicationInfo>();
        const auto settings = FindPart<GameSettings>();
        const auto player = FindPart<Tillora::Player2>();
        popups.GameManager = FindPart<Modes::GameManager>();
        popups.Analytics = FindPart<Analytics::CVEventManager>();
        popups.ErrorEvents = appInfo;
        popups.Localization = settings ? settings->Texts() : nullptr;
        popups.Player = player;
        popups.SkuCosts = FindPart<Tillora::SkuCostProvider>();
        popups.Lives = AM::LivesManagerLogic();
        popups.Screens = std::make_shared<CurrentLevelScreen>();
        popups.Navigation = std::make_shared<ModeNavigation>(appInfo);
        popups.Purchasing = FindPart<Store::EnginePurchaseManager>();
        popups.SharedPopups = PlayGameSharedPopups::Services(install.Facts().Resources, player, popups.Lives,
                                                             install.Logger("SharedPopups"));
        const auto tiles = popups.SharedPopups->tiles;
        popups.FlowPopups = RegisterFlowPopups;
        popups_ = std::make_shared<LevelPopups>(install.Scene(), std::move(popups));
        install.Register<LevelPopups>(popups_);
        // The board's tile styles are the ones the level's plugins report.
        if (tiles) {
            install.Register<Tillora::Presentation::TileFeature>(tiles);
            if (const auto level = FindPart<GameLevel>()) {
                level->PluginServices().Add<Tillora::ITileFeature>(tiles);
            }
        }
    }

    void Dispose(GameInstall& install) override {
        // The popup services go with the popup manager.
        install.Unregister<LevelPopups>();
        popups_.reset();
    }

private:
    std::shared_ptr<LevelPopups> popups_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSharedPopupsInstaller() {
    return std::make_unique<SharedPopupsInstaller>();
}

} // namespace Corvella::App
