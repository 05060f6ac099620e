/*
 * Makes one LevelWordDefinitions from the game's services and lends it to each level.
 * InstallLevelServices has to run first, because it fills definitions_; the level services hook
 * and the level screen hook read that field and do nothing while it is null. Release disposes the
 * object and clears the field, which turns those hooks back into no-ops.
 */
#include "app/compose/WordDefinitionsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameApplicationInfo.h"
#include "app/LevelWordDefinitions.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "wordgame/game/WordGameServices.h"

namespace Corvella::App {

namespace {

class WordDefinitionsInstaller final : public GameInstaller {
public:
    void InstallLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        // Configuration, player record and manager are all read through the game, so without one
        // definitions_ stays null and the level goes on without definitions.
        if (!game) {
            return;
        }
        const GameContext& facts = install.Facts();
        LevelWordDefinitions::Services definitions;
        definitions.HttpClients = facts.HttpClients;
        definitions.Configuration = game->Data()->Configuration();
        definitions.AppConfig = game->Data()->ApplicationInfo();
        definitions.Network =
            ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(game->Shell()->ServiceProvider());
        definitions.Language = PlayGame::Language;
        definitions.Player = game->Data()->Record();
        definitions.GameManager = game->ManagerSide()->Manager();
        definitions.Messenger = facts.Messenger;
        definitions.LoggerFactory = facts.LoggerFactory;
        definitions.BuiltInDefinitions = facts.Shipped / LevelWordDefinitions::BuiltInDefinitionsFile;
        // The installer keeps its own reference beside the registered one, since the later hooks
        // and Release must reach this same object.
        definitions_ = std::make_shared<LevelWordDefinitions>(std::move(definitions));
        install.Register<LevelWordDefinitions>(definitions_);
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (definitions_) {
            game.WordDefinitions = definitions_->Definitions();
        }
    }

    void AttachLevelScreen(GameInstall&, const std::shared_ptr<LevelScreenView>& screen) override {
        if (definitions_) {
            definitions_->AttachButton(screen);
        }
    }

    void Release(GameInstall&) override {
        if (definitions_) {
            // Disposed explicitly, because other holders may keep the object alive after this
            // reference is dropped.
            definitions_->Dispose();
            definitions_.reset();
        }
    }

private:
    std::shared_ptr<LevelWordDefinitions> definitions_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeWordDefinitionsInstaller() {
    return std::make_unique<WordDefinitionsInstaller>();
}

} // namespace Corvella::App
