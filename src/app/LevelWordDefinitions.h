#pragma once

// The word definitions as the game composes them: one definitions service for every level screen (over the
// application's HTTP client factory, the remote configuration's "word_def_url" or else the application
// configuration's address, the localization's language), and on each loaded level screen the definitions
// button, which reads the game manager's daily chase, the player's language and that screen's definitions and
// revealed words. The built-in configuration sets no address: the game shows the definitions it ships for the
// words of its own level packs. The popup the button opens is registered with the level popups
// (Tillora::WordDefinitionPopup::Register, resources/layouts/word_definition_popup.json).
//
//   definitions_ = std::make_shared<LevelWordDefinitions>(services);
//   game.WordDefinitions = definitions_->Definitions();     // what each level screen is handed
//   definitions_->AttachButton(view);                         // once the level screen is loaded
//
// Main thread only.

#include "app/LevelScreenView.h"

#include "backend/config/IAppConfig.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/Object.h"
#include "player/state/Player2.h"
#include "wordgame/definitions/WordDefinitionButtonController.h"
#include "wordgame/definitions/WordDefinitionsService.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::App {

class LevelWordDefinitions final {
public:
    static constexpr const char* ButtonLabel = "Definitions";
    // The built-in definitions below the shipped files (generated at build time, tools/worddefs).
    static constexpr const char* BuiltInDefinitionsFile = "definitions/en.json";

    struct Services {
        std::shared_ptr<Http::IHttpClientFactory> HttpClients;
        std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
        std::shared_ptr<const IAppConfig> AppConfig;
        // Whether the definitions can be looked up online (none: always).
        std::shared_ptr<const Tillora::INetworkReachability> Network;
        // The localization's language code (the texts the game shows).
        std::string Language;
        // The player whose language code the button checks; none hides the button.
        std::shared_ptr<Tillora::Player2> Player;
        std::shared_ptr<Tillora::IGameManager> GameManager;
        std::shared_ptr<IMessenger> Messenger;
        std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
        // The definitions the game ships (BuiltInDefinitionsFile below its shipped files); empty: none.
        std::filesystem::path BuiltInDefinitions;
    };

    // ArgumentNullException "LoggerFactory" without a logger factory.
    explicit LevelWordDefinitions(Services services);
    ~LevelWordDefinitions();
    LevelWordDefinitions(const LevelWordDefinitions&) = delete;
    LevelWordDefinitions& operator=(const LevelWordDefinitions&) = delete;

    // The definitions every level screen is handed (WordGameServices::WordDefinitions).
    const std::shared_ptr<Tillora::WordDefinitionsService>& Definitions() const noexcept { return service_; }
    // Puts the button on the loaded level screen (top right of its root), reading that screen; the button of
    // an earlier screen goes with that screen.
    void AttachButton(const std::shared_ptr<LevelScreenView>& screen);
    // The button now shown, null without a level screen.
    Tillora::WordDefinitionButtonController* Button() const { return controller_.Get(); }
    // Cancels a fetch in flight.
    void Dispose();

private:
    class ScreenLevel;

    Services services_;
    std::shared_ptr<Tillora::WordDefinitionsService> service_;
    Engine::ObjectPtr<Tillora::WordDefinitionButtonController> controller_;
};

} // namespace Corvella::App
