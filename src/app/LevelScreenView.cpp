#include "app/LevelScreenView.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/UITextCounterEffect.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/RunningLevel.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/screen/WordGameScreenLayout.h"

namespace Corvella::App {

using Tillora::WordGame;

namespace {

// The level screen's controller as the frame and the board reach it; it goes with the screen, so every call
// checks that it is still there.
class WordGameHandle final : public Tillora::Presentation::ILevelScreen, public Tillora::IBoardLevelScreen {
public:
    explicit WordGameHandle(WordGame* game) : game_(game) {}

    std::optional<LevelText> CurrentLevel() const override { return game_ ? game_->CurrentLevel() : std::nullopt; }
    bool CanPlay() override { return !game_ || game_->CanPlay(); }
    bool IsDailyChaseActive() const override { return game_ && game_->IsDailyChaseActive(); }
    std::int32_t LastLevelWon() const override { return game_ ? game_->LastLevelWon() : 0; }
    Task<> StartLevelAsync(Tillora::LevelType levelType, std::int32_t levelIndex, bool doesCostLife,
                           bool showHud) override {
        if (!game_) {
            return Task<>::CompletedTask();
        }
        return game_->StartLevelAsync(levelType, levelIndex, doesCostLife, showHud);
    }
    void OpenPopup(const Tillora::Presentation::LevelScreenPopup& popup) override {
        if (game_) {
            game_->OpenPopup(popup);
        }
    }
    std::string WordGameBackground() const override { return game_ ? game_->WordGameBackground() : std::string(); }
    std::string SagaBackground() const override { return game_ ? game_->SagaBackground() : std::string(); }

    Engine::Transform* CollectableItemsTarget() const override {
        return game_ ? game_->CollectableItemsTarget() : nullptr;
    }
    Engine::Transform* SkuItemTarget() const override { return game_ ? game_->SkuItemTarget() : nullptr; }
    void AddWeeklyBonusItem(const Tillora::SkuItem& item) override {
        if (game_) {
            game_->AddWeeklyBonusItem(item);
        }
    }

private:
    Engine::ObjectPtr<WordGame> game_;
};

// The level screen now loaded, as the moves counter asks for it.
class LoadedScreenProvider final : public Tillora::IWordGameScreenProvider {
public:
    explicit LoadedScreenProvider(WordGame* game) : game_(game) {}
    Tillora::IWordGameScreen* CurrentScreen() override { return game_.Get(); }
    std::optional<Tillora::RunningLevel> CurrentLevel() override {
        WordGame* game = game_.Get();
        if (!game || !game->CurrentPuzzleGame()) {
            return std::nullopt;
        }
        return Tillora::RunningLevel::FromGame(*game->CurrentPuzzleGame());
    }

private:
    Engine::ObjectPtr<WordGame> game_;
};

// The screen's moves counter as the level screen drives it; it goes with the screen.
class MovesCounterHandle final : public Tillora::IMovesCounter {
public:
    explicit MovesCounterHandle(Tillora::MovesController* moves) : moves_(moves) {}
    void SetMovesText(std::int32_t moves) override {
        if (moves_) {
            moves_->SetMovesText(moves);
        }
    }
    void DisableMoves() override {
        if (moves_) {
            moves_->DisableMoves();
        }
    }

private:
    Engine::ObjectPtr<Tillora::MovesController> moves_;
};

} // namespace

struct LevelScreenView::Parts {
    Tillora::Presentation::WordGameScreen screen;
    Engine::ObjectPtr<Engine::GameObject> root;
    Engine::ObjectPtr<WordGame> game;
    Engine::ObjectPtr<Tillora::Presentation::UIController> frame;
    Engine::ObjectPtr<Tillora::MovesController> moves;
    std::shared_ptr<Tillora::IWordGameScreenProvider> provider;
    std::shared_ptr<Tillora::WordBoardServices> board;
    std::shared_ptr<Logging::ILogger> logger;
};

LevelScreenView::LevelScreenView(const nlohmann::json& layout, const nlohmann::json& movesLayout,
                                 Engine::GameObject* parent, Services services)
    : parts_(std::make_unique<Parts>()) {
    parts_->logger = services.Game.Logger;
    Tillora::Presentation::WordGameScreenServices screenServices;
    screenServices.configuration = services.Configuration;
    screenServices.sounds = services.Game.Sounds;
    screenServices.messenger = services.Messenger;
    screenServices.localization = services.Localization;
    parts_->board = std::make_shared<Tillora::WordBoardServices>();
    // The built-in tile style: dark letters on the light found tiles.
    Tillora::Presentation::TileInfo tile;
    tile.Name = "Default";
    tile.IsDefault = true;
    tile.TextColor = Engine::Color{0.12f, 0.16f, 0.22f, 1};
    tile.SelectedTextColor = tile.TextColor;
    parts_->board->tileFeature = std::make_shared<Tillora::Presentation::LocalTileFeature>(
        std::vector<Tillora::Presentation::TileInfo>{tile});
    parts_->board->sounds = services.Game.Sounds;
    parts_->board->coroutines = services.Game.Coroutines;
    parts_->board->analytics = services.Analytics;
    parts_->board->messenger = services.Messenger;
    screenServices.board = parts_->board;
    parts_->screen = Tillora::Presentation::WordGameScreenLayout::Build(layout, parent, screenServices);

    Engine::GameObject* root = parts_->screen.root;
    parts_->root.Reset(root);
    // Wired while inactive, so that the controller wakes with its parts and services in place.
    root->SetActive(false);
    auto* game = root->AddComponent<WordGame>();
    game->wordBoardGrid.Reset(parts_->screen.board);
    game->letterWheel.Reset(parts_->screen.letterWheel);
    game->selectedLetters.Reset(parts_->screen.selectedLetters);
    game->extraWords.Reset(parts_->screen.extraWords);
    game->_UIController.Reset(parts_->screen.uiController);
    // The coin counter follows the player's balance while a level runs (the level screen pauses it around).
    if (Tillora::Presentation::WordGameCoinsCounter* coins = parts_->screen.coinsCounter) {
        game->_coinsCounter.Reset(coins);
        coins->SetPlayer(services.Player);
    }
    game->SetServices(std::move(services.Game));
    parts_->game.Reset(game);
    parts_->frame.Reset(parts_->screen.uiController);
    parts_->screen.uiController->showDebugLevelText = services.DebugLevelText;

    parts_->provider = std::make_shared<LoadedScreenProvider>(game);
    auto handle = std::make_shared<WordGameHandle>(game);
    parts_->screen.uiController->SetLevelScreen(handle);
    parts_->board->levelScreen = handle;

    if (services.Player) {
        try {
            Engine::UI::UILayoutLoader loader;
            Effects::EffectLayouts::Register(loader);
            Engine::GameObject* counter = loader.Build(movesLayout, root);
            Engine::GameObject* text = counter->FindChild("MovesText");
            auto* label = text != nullptr ? text->GetComponent<Engine::UI::TextLabel>() : nullptr;
            if (label == nullptr) {
                throw InvalidDataException("The moves counter layout has no \"MovesText\" label.");
            }
            auto* balance = text->GetComponent<Effects::UITextCounterEffect>();
            if (balance == nullptr) {
                balance = text->AddComponent<Effects::UITextCounterEffect>();
                balance->labelText.Reset(label);
                balance->duration = 0;
            }
            auto* moves = counter->AddComponent<Tillora::MovesController>();
            moves->counterObject.Reset(counter);
            moves->_moveBalance.Reset(balance);
            moves->SetPlayer(services.Player);
            moves->SetScreenProvider(parts_->provider);
            parts_->moves.Reset(moves);
            game->SetMovesController(std::make_shared<MovesCounterHandle>(moves));
        } catch (...) {
            Engine::Object::DestroyImmediate(root);
            throw;
        }
    }
}

void LevelScreenView::RegisterControllers() {
    if (Tillora::MovesController* moves = parts_->moves.Get()) {
        moves->Init();
    }
}

LevelScreenView::~LevelScreenView() = default;

Task<> LevelScreenView::ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType,
                                                       Tillora::WordGameServices services) {
    auto shown = WordGame::ShowPreLevelInterstitialsAsync(levelType, services);
    co_await shown;
}

Engine::GameObject* LevelScreenView::Root() const {
    return parts_->root.Get();
}

WordGame* LevelScreenView::Game() const {
    return parts_->game.Get();
}

void LevelScreenView::Activate() {
    if (parts_->root) {
        parts_->root->SetActive(true);
    }
}

void LevelScreenView::InitializeUIController() {
    if (parts_->frame) {
        parts_->frame->Init();
    }
}

void LevelScreenView::StartSagaLevel(std::int32_t level) {
    if (WordGame* game = parts_->game.Get()) {
        auto logger = parts_->logger;
        Forget(game->StartLevelAsync(Tillora::LevelType::Saga, level, false, true), [logger](std::exception_ptr error) {
            if (logger) {
                logger->LogError(error, "The saga level could not be started");
            }
        });
    }
}

bool LevelScreenView::OnMainScreenPlayClicked() {
    return parts_->frame && parts_->frame->OnMainScreenPlayClicked();
}

void LevelScreenView::ShowHud() {
    if (WordGame* game = parts_->game.Get()) {
        game->ShowHud();
    }
}

void LevelScreenView::Back() {
    WordGame* game = parts_->game.Get();
    if (game && game->IsLevelInProgress()) {
        game->BackButtonDailyChase();
    }
}

std::shared_ptr<Tillora::IWordGameScreenProvider> LevelScreenView::ScreenProvider() const {
    return parts_->provider;
}

void LevelScreenView::Release() {
    if (parts_->root) {
        Engine::Object::Destroy(parts_->root.Get());
    }
    parts_->root.Reset(nullptr);
}

} // namespace Corvella::App
