#include "app/compose/WordDefinitionsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/LevelWordDefinitions.h"
#include "app/modes/GameManager.h"

#include "framework/app/ConfigurationRoot.h"
#include "framework/app/ServiceProviderExtensions.h"

namespace Corvella::App {

namespace {

class WordDefinitionsInstaller final : public GameInstaller {
public:
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        const GameFacts& facts = install.Facts();
        const auto settings = FindPart<GameSettings>();
        const auto level = FindPart<GameLevel>();
        LevelWordDefinitions::Services definitions;
        definitions.HttpClients = facts.HttpClients;
        definitions.Configuration = settings ? settings->Configuration() : nullptr;
        definitions.AppConfig = FindPart<GameApplicationInfo>();
        if (level) {
            definitions.Network =
                ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(level->PluginServices());
        }
        definitions.Language = GameFacts::Language;
        definitions.Player = FindPart<Tillora::Player2>();
        definitions.GameManager = FindPart<Modes::GameManager>();
        definitions.Messenger = facts.Messenger;
        definitions.LoggerFactory = facts.LoggerFactory;
        definitions.BuiltInDefinitions = facts.Shipped / LevelWordDefinitions::BuiltInDefinitionsFile;
        definitions_ = std::make_shared<LevelWordDefinitions>(std::move(definitions));
        install.Register<LevelWordDefinitions>(definitions_);
        return Task<>::CompletedTask();
    }

    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        screens.AddGameServices([](Tillora::WordGameServices& game) {
            if (const auto definitions = FindPart<LevelWordDefinitions>()) {
                game.WordDefinitions = definitions->Definitions();
            }
        });
        screens.AddAttach([](const std::shared_ptr<LevelScreenView>& view) {
            if (const auto definitions = FindPart<LevelWordDefinitions>()) {
                definitions->AttachButton(view);
            }
        });
    }

    void Release(GameInstall&) override {
        // The definitions hold the game manager, which holds the game's screens.
        if (definitions_) {
            definitions_->Dispose();
        }
    }

    void Dispose(GameInstall& install) override {
        install.Unregister<LevelWordDefinitions>();
        definitions_.reset();
    }

private:
    std::shared_ptr<LevelWordDefinitions> definitions_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeWordDefinitionsInstaller() {
    return std::make_unique<WordDefinitionsInstaller>();
}

} // namespace Corvella::App
