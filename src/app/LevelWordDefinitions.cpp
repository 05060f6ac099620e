/*
 * Composes one definitions service from the application's services and gives each loaded level
 * screen a button that reads the game through a small adapter. The service is built once in the
 * constructor and stays the same for every screen, while AttachButton adds a new view and
 * controller to each screen and remembers only the latest controller. The adapter looks up the
 * screen at each call, so its answers follow the level in progress and turn empty once the screen
 * is gone.
 */
#include "app/LevelWordDefinitions.h"

#include "app/GameFeatures.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::App {

// The button's view of the game: the game manager, the player and one loaded level screen.
class LevelWordDefinitions::ScreenLevel final : public Tillora::IWordDefinitionsLevel {
public:
    ScreenLevel(std::shared_ptr<Tillora::IGameManager> gameManager, std::shared_ptr<Tillora::Player2> player,
                std::weak_ptr<LevelScreenView> screen)
        : gameManager_(std::move(gameManager)), player_(std::move(player)), screen_(std::move(screen)) {}

    bool IsDailyChaseActive() const override { return gameManager_ && gameManager_->IsDailyChaseActive(); }
    std::string PlayerLanguageCode() const override { return player_ ? player_->Language() : std::string(); }
    // The pointer is borrowed from the level screen's services and nothing here keeps them alive,
    // so use it at once and don't store it.
    const Tillora::IWordDefinitions* LevelScreenDefinitions() const override {
        const Tillora::WordGame* game = Game();
        return game != nullptr ? game->Services().WordDefinitions.get() : nullptr;
    }
    std::vector<std::string> RevealedWords() const override {
        std::vector<std::string> words;
        const Tillora::WordGame* game = Game();
        if (game == nullptr || !game->GetWordPuzzleGame()) {
            return words;
        }
        // The words are copied out as strings, so the list stays valid after the puzzle changes or
        // goes.
        for (const auto* word : game->GetWordPuzzleGame()->Words().GetRevealedWords()) {
            words.push_back(word->WordStr());
        }
        return words;
    }

private:
    const Tillora::WordGame* Game() const {
        const std::shared_ptr<LevelScreenView> screen = screen_.lock();
        return screen ? screen->Game() : nullptr;
    }

    std::shared_ptr<Tillora::IGameManager> gameManager_;
    std::shared_ptr<Tillora::Player2> player_;
    std::weak_ptr<LevelScreenView> screen_;
};

LevelWordDefinitions::LevelWordDefinitions(Services services) : services_(std::move(services)) {
    // Checked before the factory is used below; a throw here leaves no service behind.
    if (!services_.LoggerFactory) {
        throw ArgumentNullException("LoggerFactory");
    }
    Tillora::WordDefinitionsService::Services definitions;
    definitions.HttpClients = services_.HttpClients;
    definitions.Configuration = services_.Configuration;
    definitions.AppConfig = services_.AppConfig;
    definitions.Network = services_.Network ? services_.Network : std::make_shared<GameConnectionReachability>(nullptr);
    // The language is captured by value, so the service sees the same code for its whole life.
    definitions.Language = [language = services_.Language] { return language; };
    definitions.Logger = services_.LoggerFactory->CreateLogger(Tillora::WordDefinitionsService::ClientName);
    definitions.BuiltInDefinitions = services_.BuiltInDefinitions;
    service_ = std::make_shared<Tillora::WordDefinitionsService>(std::move(definitions));
}

LevelWordDefinitions::~LevelWordDefinitions() {
    Dispose();
}

// The service is disposed but not released: Definitions() still returns it, and the destructor
// disposes it again after an explicit call.
void LevelWordDefinitions::Dispose() {
    if (service_) {
        service_->Dispose();
    }
}

void LevelWordDefinitions::AttachButton(const std::shared_ptr<LevelScreenView>& screen) {
    // A null screen and a released one are treated alike: the remembered controller is forgotten
    // and nothing is built.
    Engine::GameObject* root = screen ? screen->Root() : nullptr;
    if (root == nullptr) {
        controller_.Reset(nullptr);
        return;
    }
    Engine::GameObject* go = Engine::GameObject::Create("WordDefinitionButton", root);
    auto* rect = go->AddComponent<Engine::UI::RectTransform>();
    rect->SetPlacement({1, 1}, {1, 1}, {-110, -260}, {180, 90});
    go->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.25f, 0.5f, 0.8f, 1});
    auto* button = go->AddComponent<Engine::UI::Button>();
    Engine::GameObject* labelObject = Engine::GameObject::Create("Label", go);
    labelObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<Engine::UI::TextLabel>();
    label->SetText(ButtonLabel);
    label->SetFontSize(30);
    // The label covers the whole button, so it must not take the taps meant for it.
    label->SetRaycastTarget(false);

    // The object is inactive while the view is added, so the view first becomes active with its
    // button already set.
    go->SetActive(false);
    auto* view = go->AddComponent<Tillora::WordDefinitionButtonView>();
    view->_button.Reset(button);
    go->SetActive(true);

    auto* controller = root->AddComponent<Tillora::WordDefinitionButtonController>();
    // ScreenLevel keeps only a weak reference to the screen; a shared one would let a controller
    // on the screen's own root keep that screen alive.
    controller->Init(std::make_shared<ScreenLevel>(services_.GameManager, services_.Player, screen),
                     services_.Messenger);
    controller->AttachView(view);
    controller_.Reset(controller);
}

} // namespace Corvella::App
