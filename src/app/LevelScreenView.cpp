#include "app/LevelScreenView.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/UITextCounterEffect.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "store/tiles/TileFeature.h"
#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/RunningLevel.h"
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

// The name a booster's button shows and a typed line presses.
std::string BoosterName(Tillora::SkuId sku) {
    switch (sku) {
    case Tillora::SkuId::Hammer:
        return "Hammer";
    case Tillora::SkuId::MagicWand:
        return "Magic Wand";
    case Tillora::SkuId::Fireworks:
        return "Fireworks";
    case Tillora::SkuId::InGamePecker:
        return "Woodpecker";
    case Tillora::SkuId::Bomb:
        return "Bomb";
    default:
        return Tillora::ToString(sku);
    }
}

Engine::Color BoosterColor(Tillora::SkuId sku) {
    switch (sku) {
    case Tillora::SkuId::Hammer:
        return {0.75f, 0.42f, 0.2f, 1};
    case Tillora::SkuId::MagicWand:
        return {0.55f, 0.35f, 0.8f, 1};
    case Tillora::SkuId::Fireworks:
        return {0.85f, 0.25f, 0.35f, 1};
    case Tillora::SkuId::InGamePecker:
        return {0.25f, 0.6f, 0.35f, 1};
    default:
        return {0.3f, 0.3f, 0.35f, 1};
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

constexpr float BoosterButtonWidth = 190;
constexpr float BoosterButtonGap = 10;

// Until the booster bar is built: one button per booster unlocked at the running level, showing the count
// held, in a row above the wheel. It answers the text front end's booster names, "tap <row> <column>" while
// the hammer waits and a wheel letter while the wand waits.
class BoosterButtonRow final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    struct Entry {
        std::shared_ptr<Lexiweave::AHint> hint;
        std::string name;
        Engine::ObjectPtr<Engine::GameObject> button;
        Engine::ObjectPtr<Engine::UI::TextLabel> label;
        bool unlocked = false;
    };

    BoosterButtonRow() = default;
    // A copy is wired anew by Setup.
    BoosterButtonRow(const BoosterButtonRow& other) : Behaviour(other) {}

    void Setup(Engine::GameObject& row, std::vector<std::shared_ptr<Lexiweave::AHint>> hints, WordGame* game,
               Lexiweave::HintController* controller) {
        game_.Reset(game);
        controller_.Reset(controller);
        for (auto& hint : hints) {
            if (!hint) {
                continue;
            }
            Entry entry;
            entry.hint = hint;
            entry.name = BoosterName(hint->Data().hintType);
            Engine::GameObject* button = row.FindChild(Tillora::ToString(hint->Data().hintType));
            if (!button) {
                continue;
            }
            entry.button.Reset(button);
            if (Engine::GameObject* label = button->FindChild("Label")) {
                entry.label.Reset(label->GetComponent<Engine::UI::TextLabel>());
            }
            if (auto* widget = button->GetComponent<Engine::UI::Button>()) {
                const std::size_t index = entries_.size();
                Engine::ObjectPtr<BoosterButtonRow> self(this);
                clicks_.push_back(widget->OnClick().Subscribe([self, index] {
                    if (BoosterButtonRow* row = self.Get()) {
                        row->Press(row->entries_[index]);
                    }
                }));
            }
            button->SetActive(false);
            entries_.push_back(std::move(entry));
        }
    }

    // The boosters unlocked at this level (the first unlock grants its first amount), each set up anew.
    void OnLevelStarted(std::int32_t level) {
        WordGame* game = game_.Get();
        const auto& feature = game ? game->Services().InGameBoosters : nullptr;
        for (Entry& entry : entries_) {
            entry.unlocked = feature && feature->TryActivateBooster(entry.hint->Data().hintType, level);
            entry.hint->DeInit();
            entry.hint->Init();
        }
        Refresh();
    }

    bool TakesTextCommand(const std::string& line) const override {
        const std::string lower = Lower(line);
        if (FindEntry(lower)) {
            return true;
        }
        Lexiweave::HintController* controller = controller_.Get();
        if (!controller) {
            return false;
        }
        std::int32_t row = 0;
        std::int32_t column = 0;
        if (controller->PlayerSelectingHammerHint() && ParseTap(lower, row, column)) {
            return true;
        }
        return controller->PlayerSelectingMagicWandHint() && FindLetter(lower) != nullptr;
    }

    bool RunTextCommand(const std::string& line) override {
        const std::string lower = Lower(line);
        if (Entry* entry = FindEntry(lower)) {
            return Press(*entry);
        }
        WordGame* game = game_.Get();
        Lexiweave::HintController* controller = controller_.Get();
        std::int32_t row = 0;
        std::int32_t column = 0;
        if (game && controller && controller->PlayerSelectingHammerHint() && ParseTap(lower, row, column)) {
            Tillora::WordBoardGrid* board = game->GetWordBoardGrid();
            return board && board->OnWordBoardCellClicked() &&
                   Guarded([&] { board->OnWordBoardCellClicked()(row - 1, column - 1); });
        }
        if (Tillora::Presentation::LetterUI* letter = FindLetter(lower)) {
            return Guarded([letter] { letter->LetterClicked().Raise(letter); });
        }
        return false;
    }

protected:
    void Update() override { Refresh(); }
    void OnDestroy() override {
        for (Entry& entry : entries_) {
            entry.hint->DeInit();
        }
    }

private:
    bool Press(Entry& entry) {
        if (!entry.unlocked) {
            return false;
        }
        return Guarded([&entry] {
            entry.hint->SetIsAbleToUse(true);
            entry.hint->Use(nullptr);
        });
    }

    // A booster's failure is logged; the level goes on.
    template <typename F> bool Guarded(F&& action) {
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

    void Refresh() {
        WordGame* game = game_.Get();
        const auto& player = game ? game->Services().PlayerProfile : nullptr;
        std::int32_t shown = 0;
        for (Entry& entry : entries_) {
            Engine::GameObject* button = entry.button.Get();
            if (!button) {
                continue;
            }
            if (button->ActiveSelf() != entry.unlocked) {
                button->SetActive(entry.unlocked);
            }
            if (!entry.unlocked) {
                continue;
            }
            const std::int64_t owned = player ? player->UserInventory().GetSkuAmount(entry.hint->Data().hintType) : 0;
            const std::string text = entry.name + " " + std::to_string(owned);
            if (Engine::UI::TextLabel* label = entry.label.Get(); label && label->Text() != text) {
                label->SetText(text);
            }
            // Placed only when its place changes: a placement refreshes the button's rectangles.
            const Engine::Vector2 place{static_cast<float>(shown) * (BoosterButtonWidth + BoosterButtonGap), 0};
            auto* rect = dynamic_cast<Engine::UI::RectTransform*>(button->GetTransform());
            if (rect && rect->AnchoredPosition() != place) {
                rect->SetAnchoredPosition(place);
            }
            ++shown;
        }
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform())) {
            const float width = static_cast<float>(shown) * (BoosterButtonWidth + BoosterButtonGap) - BoosterButtonGap;
            rect->SetSizeDelta({std::max(width, 0.0f), rect->SizeDelta().y});
        }
    }

    Entry* FindEntry(const std::string& lower) const {
        for (const Entry& entry : entries_) {
            if (entry.unlocked && Lower(entry.name) == lower) {
                return const_cast<Entry*>(&entry);
            }
        }
        return nullptr;
    }

    static bool ParseTap(const std::string& lower, std::int32_t& row, std::int32_t& column) {
        std::istringstream in(lower);
        std::string word;
        std::string rest;
        return (in >> word >> row >> column) && word == "tap" && !(in >> rest) && row >= 1 && column >= 1;
    }

    Tillora::Presentation::LetterUI* FindLetter(const std::string& lower) const {
        WordGame* game = game_.Get();
        Tillora::Presentation::LetterWheel* wheel = game ? game->GetLetterWheel() : nullptr;
        if (!wheel || lower.empty()) {
            return nullptr;
        }
        for (const auto& letter : wheel->LetterUIs()) {
            if (Tillora::Presentation::LetterUI* ui = letter.Get(); ui && Lower(ui->Text()) == lower) {
                return ui;
            }
        }
        return nullptr;
    }

    Engine::ObjectPtr<WordGame> game_;
    Engine::ObjectPtr<Lexiweave::HintController> controller_;
    std::vector<Entry> entries_;
    std::vector<EventSubscription> clicks_;
};

// The row's layout: one coloured, labelled button per booster, named by its SKU.
nlohmann::json BoosterRowLayout(const std::vector<std::shared_ptr<Lexiweave::AHint>>& hints) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& hint : hints) {
        if (!hint) {
            continue;
        }
        const Engine::Color color = BoosterColor(hint->Data().hintType);
        buttons.push_back(
            {{"name", Tillora::ToString(hint->Data().hintType)},
             {"rect",
              {{"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"pivot", {0, 0}},
               {"anchoredPosition", {0, 0}},
               {"sizeDelta", {BoosterButtonWidth, 110}}}},
             {"components",
              {{{"type", "Image"}, {"color", {color.r, color.g, color.b, color.a}}}, {{"type", "Button"}}}},
             {"children",
              {{{"name", "Label"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components",
                 {{{"type", "Label"},
                   {"text", ""},
                   {"fontSize", 30},
                   {"alignment", 4},
                   {"raycastTarget", false},
                   {"color", {1, 1, 1, 1}}}}}}}}});
    }
    return {{"name", "BoosterButtons"},
            {"rect",
             {{"anchorMin", {0.5, 0}},
              {"anchorMax", {0.5, 0}},
              {"pivot", {0.5, 0}},
              {"anchoredPosition", {0, 880}},
              {"sizeDelta", {0, 110}}}},
            {"children", buttons}};
}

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
    Engine::ObjectPtr<Lexiweave::HintController> hints;
    std::vector<EventSubscription> levelSubscriptions;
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
    parts_->board->tileFeature =
        std::make_shared<Tillora::Presentation::LocalTileFeature>(std::vector<Tillora::Presentation::TileInfo>{tile});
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

    // The boosters: the hint controller takes the board's taps from each level's start on; the row of buttons
    // shows the boosters unlocked at the level.
    auto* hints = root->AddComponent<Lexiweave::HintController>();
    hints->SetServices(std::move(services.Hints));
    parts_->hints.Reset(hints);
    {
        Engine::UI::UILayoutLoader loader;
        Engine::GameObject* rowObject = loader.Build(BoosterRowLayout(services.Boosters), root);
        auto* row = rowObject->AddComponent<BoosterButtonRow>();
        row->Setup(*rowObject, services.Boosters, game, hints);
        Engine::ObjectPtr<WordGame> gameRef(game);
        Engine::ObjectPtr<Lexiweave::HintController> hintsRef(hints);
        Engine::ObjectPtr<BoosterButtonRow> rowRef(row);
        parts_->levelSubscriptions.push_back(game->BoardSetupStarted().Subscribe([gameRef, hintsRef] {
            if (Lexiweave::HintController* controller = hintsRef.Get()) {
                controller->SetWordGame(gameRef.Get());
                controller->Reinit();
            }
        }));
        parts_->levelSubscriptions.push_back(game->LevelStarted().Subscribe([rowRef](std::int32_t level) {
            if (BoosterButtonRow* buttons = rowRef.Get()) {
                buttons->OnLevelStarted(level);
            }
        }));
    }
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
