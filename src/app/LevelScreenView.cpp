/*
 * Builds a playable level screen from its layout, wires the game controller, the hint controller,
 * the counters and the optional booster bar on one root object, and keeps that root inactive until
 * Activate. Small adapters with checked references let the frame, the board and the moves counter
 * reach the game without owning it, and another component turns typed lines into booster presses
 * and taps. The later methods drive the finished screen through the references in Parts. Release
 * destroys the root, after which Root() answers null.
 */
#include "app/LevelScreenView.h"

#include "app/root/AM.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/UITextCounterEffect.h"
#include "wordgame/boosters/BoosterBarHud.h"
#include "wordgame/boosters/BoosterBarLayout.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "store/tiles/TileFeature.h"
#include "ui/popups/framework/Screen.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/RunningLevel.h"
#include "wordgame/screen/CoinController.h"
#include "wordgame/screen/WordGameScreenLayout.h"
#include <cctype>
#include <sstream>

namespace Corvella::App {

using Tillora::WordGame;

namespace {

// The level screen's controller as the frame and the board reach it; it goes with the screen, so every call
// checks that it is still there.
class WordGameHandle final : public Tillora::Presentation::ILevelScreen, public Tillora::IBoardLevelScreen {
public:
    WordGameHandle(WordGame* game, std::function<std::optional<Engine::Color>()> backgroundColor)
        : game_(game), backgroundColor_(std::move(backgroundColor)) {}

    // This and the calls below pass straight to the game while it exists; afterwards they answer
    // empty, false, zero or null, with CanPlay as the exception.
    std::optional<LevelText> CurrentLevel() const override { return game_ ? game_->CurrentLevel() : std::nullopt; }
    // A missing game answers true here, so a screen that has gone does not hold play back.
    bool CanPlay() override { return !game_ || game_->CanPlay(); }
    bool IsDailyChaseActive() const override { return game_ && game_->IsDailyChaseActive(); }
    std::int32_t LastLevelWon() const override { return game_ ? game_->LastLevelWon() : 0; }
    Task<> StartLevelAsync(Tillora::LevelType levelType, std::int32_t levelIndex, bool doesCostLife,
                           bool showHud) override {
        // The caller gets a completed task and not an error, so code awaiting the start simply
        // carries on although no level was started.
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
    std::optional<Engine::Color> WordGameBackgroundColor() const override {
        // The colour comes from the callback given at construction and not from the game, so it
        // can still be answered after the game has gone; no callback means no colour.
        return backgroundColor_ ? backgroundColor_() : std::nullopt;
    }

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
    std::function<std::optional<Engine::Color>()> backgroundColor_;
};

// The level screen now loaded, as the moves counter asks for it.
class LoadedScreenProvider final : public Tillora::IWordGameScreenProvider {
public:
    explicit LoadedScreenProvider(WordGame* game) : game_(game) {}
    Tillora::IWordGameScreen* CurrentScreen() override { return game_.Get(); }
    // The running level is made afresh from the current puzzle on each call. There is none before
    // the game has a puzzle or after the screen has gone.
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
    // The game holds this handle by shared pointer, so the handle can outlive the controller it
    // points to; a late call then does nothing.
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

// The booster bar's typed lines in the text front end: a booster's shown name presses its button (while the
// button is shown and enabled), "tap <row> <column>" taps a board cell while the hammer waits, or a found cell
// at any time (its word's definition), and a wheel letter taps that letter while the wand waits.
class BoosterTextCommands final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    BoosterTextCommands() = default;
    // A copy is wired anew by Setup.
    BoosterTextCommands(const BoosterTextCommands& other) : Behaviour(other) {}

    void Setup(Lexiweave::UIHintLayout* bar, WordGame* game, Lexiweave::HintController* controller) {
        bar_.Reset(bar);
        game_.Reset(game);
        controller_.Reset(controller);
    }

    // Tries a button name first, then a tap, then a wheel letter. RunTextCommand uses the same
    // order, so a line that fits more than one of them means the same thing in both.
    bool TakesTextCommand(const std::string& line) const override {
        // Both sides of each comparison are put in lower case, so typed names and letters match
        // whatever their case.
        const std::string lower = AsciiText::ToLower(line);
        if (FindButton(lower)) {
            return true;
        }
        Lexiweave::HintController* controller = controller_.Get();
        if (!controller) {
            return false;
        }
        std::int32_t row = 0;
        std::int32_t column = 0;
        // While the hammer waits, a tap with row and column from 1 is accepted without checking
        // the cell. At other times the cell has to be revealed already.
        if (ParseTap(lower, row, column) && (controller->PlayerSelectingHammerHint() || IsFoundCell(row, column))) {
            return true;
        }
        return controller->PlayerSelectingMagicWandHint() && FindLetter(lower) != nullptr;
    }

    bool RunTextCommand(const std::string& line) override {
        const std::string lower = AsciiText::ToLower(line);
        // A button that matches ends the command here even if its handler throws: the result is
        // then false, and the line is not tried as a tap or a letter.
        if (Engine::UI::Button* button = FindButton(lower)) {
            return Guarded([button] { button->OnClick().Invoke(); });
        }
        WordGame* game = game_.Get();
        Lexiweave::HintController* controller = controller_.Get();
        std::int32_t row = 0;
        std::int32_t column = 0;
        if (game && controller && ParseTap(lower, row, column) &&
            (controller->PlayerSelectingHammerHint() || IsFoundCell(row, column))) {
            Tillora::WordBoardGrid* board = game->GetWordBoardGrid();
            // Typed positions count from 1 and the board's handler from 0, row first: "tap 2 3"
            // calls it with (1, 2). With no board or no handler set, the command answers false.
            return board && board->OnWordBoardCellClicked() &&
                   Guarded([&] { board->OnWordBoardCellClicked()(row - 1, column - 1); });
        }
        // Whether the wand is waiting is tested in TakesTextCommand and not here, so a letter line
        // has to be accepted there before it is run.
        if (Tillora::Presentation::LetterUI* letter = FindLetter(lower)) {
            return Guarded([letter] { letter->LetterClicked().Raise(letter); });
        }
        return false;
    }

private:
    // A booster's failure is logged; the level goes on.
    template <typename F> bool Guarded(F&& action) {
        // Turns an exception into a false result, so a failing handler does not break the loop
        // that reads the lines. Only types derived from std::exception are caught; others pass
        // through.
        try {
            action();
            return true;
        } catch (const std::exception& error) {
            if (WordGame* game = game_.Get(); game && game->Services().Logger) {
                game->Services().Logger->LogError(std::string("A booster failed: ") + error.what());
            }
            return false;
        }
    }

    Engine::UI::Button* FindButton(const std::string& lower) const {
        const Lexiweave::UIHintLayout* bar = bar_.Get();
        if (!bar) {
            return nullptr;
        }
        for (const auto& hint : bar->hints) {
            const Lexiweave::UIHint* view = hint.Get();
            Engine::UI::Button* button = view ? view->UseButton() : nullptr;
            // A button counts only if it and its parents are active and it can be pressed, so a
            // hidden or disabled booster's name is not taken as a command. The first match in the
            // bar's order wins.
            if (button && view->GetGameObject()->ActiveInHierarchy() && button->Interactable() &&
                AsciiText::ToLower(view->Texts().hintName) == lower) {
                return button;
            }
        }
        return nullptr;
    }

    // The cell at the row and column (from 1) is revealed.
    bool IsFoundCell(std::int32_t row, std::int32_t column) const {
        WordGame* game = game_.Get();
        WordPuzzle::WordPuzzleGame* puzzle = game ? game->CurrentPuzzleGame() : nullptr;
        WordPuzzle::WordPuzzleCell* cell = nullptr;
        // The grid is asked column first and from 0, the other way round from the board's handler:
        // row 2, column 3 becomes (2, 1). A position the grid cannot find counts as not revealed.
        return puzzle && puzzle->Grid().TryGetCellAt(column - 1, row - 1, cell) && cell && cell->IsRevealed();
    }

    static bool ParseTap(const std::string& lower, std::int32_t& row, std::int32_t& column) {
        std::istringstream in(lower);
        std::string word;
        std::string rest;
        // Reads one word and two numbers and then makes sure nothing follows. "tap 2 3" passes,
        // while "tap 2", "tap 0 1" and "tap 2 3 x" fail. Row and column may have been changed even
        // on failure, so callers use them only after true.
        return (in >> word >> row >> column) && word == "tap" && !(in >> rest) && row >= 1 && column >= 1;
    }

    Tillora::Presentation::LetterUI* FindLetter(const std::string& lower) const {
        WordGame* game = game_.Get();
        Tillora::Presentation::LetterWheel* wheel = game ? game->GetLetterWheel() : nullptr;
        // An empty line is turned away first, since it would otherwise equal the text of a letter
        // that has none.
        if (!wheel || lower.empty()) {
            return nullptr;
        }
        for (const auto& letter : wheel->LetterUIs()) {
            // The first letter with this text is returned, so on a wheel with two E's typing "e"
            // picks the earlier one in the wheel's list.
            if (Tillora::Presentation::LetterUI* ui = letter.Get(); ui && AsciiText::ToLower(ui->Text()) == lower) {
                return ui;
            }
        }
        return nullptr;
    }

    Engine::ObjectPtr<Lexiweave::UIHintLayout> bar_;
    Engine::ObjectPtr<WordGame> game_;
    Engine::ObjectPtr<Lexiweave::HintController> controller_;
};

} // namespace

// What the view remembers of the screen it built. Most entries are checked references to objects
// under the root, so they are tested before use; the services and the logger are shared.
struct LevelScreenView::Parts {
    Tillora::Presentation::WordGameScreen screen;
    Engine::ObjectPtr<Engine::GameObject> root;
    Engine::ObjectPtr<WordGame> game;
    Engine::ObjectPtr<Tillora::Presentation::UIController> frame;
    Engine::ObjectPtr<Tillora::MovesController> moves;
    Engine::ObjectPtr<Tillora::Presentation::CoinController> coins;
    // The screen as the screen manager names it ("game").
    Engine::ObjectPtr<Larkspire::Screen> screenId;
    std::shared_ptr<Tillora::IWordGameScreenProvider> provider;
    std::shared_ptr<Tillora::WordBoardServices> board;
    std::shared_ptr<Logging::ILogger> logger;
    Engine::ObjectPtr<Lexiweave::HintController> hints;
    std::vector<EventSubscription> levelSubscriptions;
};

LevelScreenView::LevelScreenView(const nlohmann::json& layout, const nlohmann::json& movesLayout,
                                 Engine::GameObject* parent, Services services)
    : parts_(std::make_unique<Parts>()) {
    // Copied now because services.Game is moved into the controller further down; the sounds and
    // the coroutines are read early for the same reason.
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
    // A selected tile keeps the same letter colour as a found one in this style.
    tile.SelectedTextColor = tile.TextColor;
    parts_->board->tileFeature =
        std::make_shared<Tillora::Presentation::LocalTileFeature>(std::vector<Tillora::Presentation::TileInfo>{tile});
    // A given tile feature replaces the built-in style, so the board has a tile feature in either
    // case.
    if (services.Tiles) {
        parts_->board->tileFeature = services.Tiles;
    }
    parts_->board->sounds = services.Game.Sounds;
    parts_->board->coroutines = services.Game.Coroutines;
    parts_->board->analytics = services.Analytics;
    parts_->board->messenger = services.Messenger;
    parts_->board->popups = services.BoardPopups;
    // The same services object stays in parts_, which is how values set after the build, such as
    // the level screen below and the collectables later, still reach the board.
    screenServices.board = parts_->board;
    parts_->screen = Tillora::Presentation::WordGameScreenLayout::Build(layout, parent, screenServices);

    Engine::GameObject* root = parts_->screen.root;
    parts_->root.Reset(root);
    // Wired while inactive, so that the controller wakes with its parts and services in place.
    root->SetActive(false);
    auto* game = root->AddComponent<WordGame>();
    // The time of the player's last touch, which the level's flying gift waits on.
    game->_touchTimeTracker.Reset(root->AddComponent<Tillora::TouchTimeTracker>());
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
    // The shovel counter: while the screen lives, a change of the player's shovels refreshes the farm HUD's.
    auto* shovels = root->AddComponent<Tillora::Presentation::CoinController>();
    shovels->SetPlayer(services.Player);
    shovels->SetHud(services.ShovelCounter);
    parts_->coins.Reset(shovels);
    // The screen's id for the screen manager, on a child of its own (a screen fits its object to the safe area).
    Engine::GameObject* screenIdObject = Engine::GameObject::Create("GameScreen", root);
    auto* screenId = screenIdObject->AddComponent<Larkspire::Screen>();
    screenId->id = Larkspire::ScreenManager::ScreenIDGame;
    parts_->screenId.Reset(screenId);
    // The booster bar beside the board: wired to the screen when the screen asks for it, the hint controller
    // asks it which boosters are locked, and the typed lines press its buttons.
    Lexiweave::UIHintLayout* bar = nullptr;
    // The bar needs both its layout and its services. Without either one, bar stays null: the HUD
    // is left as given, the hints get no bar from here and no typed booster commands are added.
    if (!services.BoosterBarLayout.is_null() && services.BoosterBar) {
        try {
            bar = Lexiweave::BoosterBarLayout::Build(services.BoosterBarLayout, root, services.Boosters,
                                                     services.BoosterBar);
        } catch (...) {
            // The root already hangs under the parent, and C++ runs no destructor for an object
            // whose constructor throws, so the half-built screen has to be removed here before the
            // exception goes on.
            Engine::Object::DestroyImmediate(root);
            throw;
        }
        // The bar's HUD is built over the one that was given and takes its place. This and the
        // hint layout must be set before Game and Hints are moved into their controllers below.
        services.Game.Hud = std::make_shared<Lexiweave::BoosterBarHud>(services.Game.Hud, bar);
        services.Hints.BoosterBar = bar->AsHintLayout();
    }
    game->SetServices(std::move(services.Game));
    parts_->game.Reset(game);

    // The hint controller takes the board's taps from each level's start on.
    auto* hints = root->AddComponent<Lexiweave::HintController>();
    // Added whether or not there is a booster bar; without one it works with the hint services as
    // they were given.
    hints->SetServices(std::move(services.Hints));
    parts_->hints.Reset(hints);
    if (bar) {
        // The commands sit on the bar's own object and get all three references at once, since
        // each typed line may need the bar, the game or the hint controller.
        bar->GetGameObject()->AddComponent<BoosterTextCommands>()->Setup(bar, game, hints);
    }
    {
        // The callback captures checked references, so an event raised after either object has
        // gone finds null and not a dangling pointer.
        Engine::ObjectPtr<WordGame> gameRef(game);
        Engine::ObjectPtr<Lexiweave::HintController> hintsRef(hints);
        parts_->levelSubscriptions.push_back(game->BoardSetupStarted().Subscribe([gameRef, hintsRef] {
            if (Lexiweave::HintController* controller = hintsRef.Get()) {
                // The game is set before Reinit so that the controller starts over with this
                // screen's game; this repeats each time a board setup starts.
                controller->SetWordGame(gameRef.Get());
                controller->Reinit();
            }
        }));
    }
    parts_->frame.Reset(parts_->screen.uiController);
    parts_->screen.uiController->showDebugLevelText = services.DebugLevelText;

    // Made even when there is no player, so ScreenProvider() has something to answer although the
    // moves counter is left out.
    parts_->provider = std::make_shared<LoadedScreenProvider>(game);
    // One adapter serves two readers: the frame sees it as its level screen, and the board reaches
    // it through the shared services.
    auto handle = std::make_shared<WordGameHandle>(game, services.BackgroundColor);
    parts_->screen.uiController->SetLevelScreen(handle);
    parts_->board->levelScreen = handle;

    // Without a player the moves layout is never read and no moves controller exists;
    // RegisterControllers then skips it.
    if (services.Player) {
        try {
            Engine::UI::UILayoutLoader loader;
            // The effects are registered before the build so that the layout can already contain
            // the counter effect looked up below.
            Effects::EffectLayouts::Register(loader);
            Engine::GameObject* counter = loader.Build(movesLayout, root);
            Engine::GameObject* text = counter->FindChild("MovesText");
            auto* label = text != nullptr ? text->GetComponent<Engine::UI::TextLabel>() : nullptr;
            if (label == nullptr) {
                // A layout without this label cannot show the moves, so it is refused; the handler
                // below then removes the whole screen.
                throw InvalidDataException("The moves counter layout has no \"MovesText\" label.");
            }
            // A counter effect supplied by the layout is kept with its own settings. Otherwise one
            // is added, bound to the label, with duration 0.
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
            // The controller finds the running level through the provider, so it follows the game
            // from level to level without being wired again.
            moves->SetScreenProvider(parts_->provider);
            parts_->moves.Reset(moves);
            game->SetMovesController(std::make_shared<MovesCounterHandle>(moves));
        } catch (...) {
            // As with the booster bar, the destructor will not run after this throw, so the root
            // is destroyed by hand.
            Engine::Object::DestroyImmediate(root);
            throw;
        }
    }
}

void LevelScreenView::RegisterControllers() {
    // The constructor builds these controllers but does not register them. Since registering
    // initialises the moves controller, this must come after its player and screen provider are
    // set.
    if (Tillora::MovesController* moves = parts_->moves.Get()) {
        // The current level's moves controller, initialised as it registers.
        AM::Register(moves);
    }
    if (Tillora::Presentation::CoinController* coins = parts_->coins.Get()) {
        AM::Register(coins);
    }
}

LevelScreenView::~LevelScreenView() = default;

void LevelScreenView::SetBoardCollectables(std::shared_ptr<Tillora::IBoardCollectables> collectables) {
    // Changes the services object that the board already shares, so the screen need not be
    // rebuilt; a second call replaces the earlier collectables.
    parts_->board->collectables = std::move(collectables);
}

Task<> LevelScreenView::ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType,
                                                       Tillora::WordGameServices services) {
    // services is a by-value parameter and so lives in the coroutine until the awaited work is
    // done. Nothing of the view itself is used.
    auto shown = WordGame::ShowPreLevelInterstitialsAsync(levelType, services);
    co_await shown;
}

Engine::GameObject* LevelScreenView::Root() const {
    return parts_->root.Get();
}

Tillora::IWordGame* LevelScreenView::PluginScreen() const {
    return parts_->game.Get();
}

Lexiweave::HintController* LevelScreenView::HintController() const {
    return parts_->hints.Get();
}

WordGame* LevelScreenView::Game() const {
    return parts_->game.Get();
}

void LevelScreenView::Activate() {
    if (parts_->root) {
        // Ends the inactive phase begun in the constructor: the controllers wake here, with
        // everything already wired.
        parts_->root->SetActive(true);
    }
    // Naming the current screen is skipped when there is no screen manager; the level screen is
    // shown all the same.
    if (Larkspire::ScreenManager* screens = AM::ScreenManager(); screens && parts_->screenId) {
        screens->currentScreen = parts_->screenId;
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
        // Starts the level without costing a life and with the HUD shown. Nobody awaits the task,
        // so a failure is seen only in the log; the callback holds its own copy of the logger and
        // does not need the view.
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
    // Outside a running level, going back does nothing here.
    if (game && game->IsLevelInProgress()) {
        game->BackButtonDailyChase();
    }
}

std::shared_ptr<Tillora::IWordGameScreenProvider> LevelScreenView::ScreenProvider() const {
    return parts_->provider;
}

void LevelScreenView::Release() {
    // Clears the current screen only if it is still this one, so a screen that has since taken its
    // place is left alone. Testing screenId first keeps two null references from counting as
    // equal.
    if (Larkspire::ScreenManager* screens = AM::ScreenManager();
        screens && parts_->screenId && screens->currentScreen.Get() == parts_->screenId.Get()) {
        screens->currentScreen.Reset(nullptr);
    }
    if (parts_->root) {
        Engine::Object::Destroy(parts_->root.Get());
    }
    // With the reference dropped, Root() answers null, Activate no longer touches the object, and
    // a second Release has nothing to destroy.
    parts_->root.Reset(nullptr);
}

} // namespace Corvella::App
