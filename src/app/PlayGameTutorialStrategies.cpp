/*
 * Adapts the running game to the interfaces that the tutorial strategies work through, and
 * registers those strategies on a tutorial controller. There are two entry points, one for the
 * farm and one for a single level; both build adapters, wrap them in strategies and pass them to
 * Add, which configures and registers them. The adapters find their objects at call time through
 * handles, weak pointers or callbacks, so a closed level or lobby gives an empty result. Two of
 * them keep state between calls, the lifted tasks button and the re-choice popup subscription, and
 * that state is undone by a matching second call.
 */
#include "app/PlayGameTutorialStrategies.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/GenericICompletion.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/PinchZoomStoryCamera.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/profile/Player.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"
#include "story/tutorials/strategies/ButtonArrowTutorialStrategy.h"
#include "story/tutorials/strategies/ChangeTileTutorialStrategy.h"
#include "story/tutorials/strategies/CountyFairToVillaTransitionTutorialStrategy.h"
#include "story/tutorials/strategies/DictionaryTutorialStrategy.h"
#include "story/tutorials/strategies/RechoiceTutorialStrategy.h"
#include "story/tutorials/strategies/TasksTutorialStrategy.h"
#include "story/tutorials/strategies/WordGameIntroTutorialStrategy.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLettersMessage.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <optional>

namespace Corvella::App {

namespace {

using Tillora::Presentation::UISortingChangeble;

// Falls back to the origin when the component, its object or its transform is missing, so a result
// of zero can mean either a real position or no position.
Engine::Vector3 PositionOf(const Engine::Component* component) {
    Engine::GameObject* object = component ? component->GetGameObject() : nullptr;
    return object && object->GetTransform() ? object->GetTransform()->Position() : Engine::Vector3{};
}

// An object without a UISortingChangeble gives an empty name, just as a null component does.
std::string SortingNameOf(const Engine::Component* component) {
    Engine::GameObject* object = component ? component->GetGameObject() : nullptr;
    const UISortingChangeble* sorting = object ? object->GetComponent<UISortingChangeble>() : nullptr;
    return sorting ? sorting->DynamicObjectName() : std::string();
}

// Accepts null: both helpers tolerate it, giving a target at the origin with an empty sorting
// name. The letter is left empty for board cells, unlike the wheel's targets, which carry their
// text.
Story::TutorialLetterTarget CellTarget(Tillora::WordBoardCell* cell) {
    return {.letter = std::string(),
            .position = PositionOf(cell),
            .sortingName = SortingNameOf(cell),
            .setHighlight = nullptr};
}

// The letter selection as the words tutorial hears it.
struct SelectionListener {
    // The handler sits in a heap object because the messenger registration needs a recipient whose
    // address stays the same until it is unregistered.
    std::function<void(bool)> handler;
};

// The level screen as its tutorials see it.
class WordGameTutorialLevel final : public Story::IWordGameTutorialLevel {
public:
    // The level is kept as a handle that can turn null, but the view is a plain pointer that isn't
    // checked, so its owner must keep it alive as long as this adapter is used.
    WordGameTutorialLevel(Tillora::WordGame& level, Story::IWordGameLockalTutorialView* view,
                          std::shared_ptr<IMessenger> messenger)
        : level_(&level), view_(view), messenger_(std::move(messenger)) {}

    // Counts the puzzle's whole word list, revealed or not; zero also stands for a level or puzzle
    // that isn't there.
    std::int32_t WordsCount() const override {
        WordPuzzle::WordPuzzleGame* game = Game();
        return game ? game->Words().Count() : 0;
    }
    // Returns copies of the words, so the list doesn't change when the player reveals one later.
    // Ask again for the present state.
    std::vector<std::string> UnrevealedWords() const override {
        std::vector<std::string> words;
        if (WordPuzzle::WordPuzzleGame* game = Game()) {
            for (const auto* word : game->Words().GetUnrevealedWords()) {
                words.push_back(word->WordStr());
            }
        }
        return words;
    }
    // The positions are read now and not tracked. If the wheel moves or is laid out again, targets
    // from an earlier call are out of date.
    std::vector<Story::TutorialLetterTarget> WheelLetters() const override {
        std::vector<Story::TutorialLetterTarget> letters;
        Tillora::WordGame* level = level_.Get();
        Tillora::Presentation::LetterWheel* wheel = level ? level->GetLetterWheel() : nullptr;
        if (!wheel) {
            return letters;
        }
        for (const auto& letterPtr : wheel->LetterUIs()) {
            // Letters whose object is gone are skipped, so the result can be shorter than the
            // wheel's own list.
            if (const auto* letter = letterPtr.Get()) {
                letters.push_back({.letter = letter->Text(),
                                   .position = PositionOf(letter),
                                   .sortingName = SortingNameOf(letter),
                                   .setHighlight = nullptr});
            }
        }
        return letters;
    }
    std::vector<Story::TutorialLetterTarget> BoardCells() const override {
        std::vector<Story::TutorialLetterTarget> cells;
        Tillora::WordGame* level = level_.Get();
        if (Tillora::WordBoardGrid* board = level ? level->GetWordBoardGrid() : nullptr) {
            for (Tillora::WordBoardCell* cell : board->GetWordBoardCells()) {
                cells.push_back(CellTarget(cell));
            }
        }
        return cells;
    }
    // Picks one revealed word and returns its cells in the word's own order. No value means there
    // was nothing to pick from, which is different from an empty list. Two calls may choose
    // different words, so keep the result if several steps must point at the same one.
    std::optional<std::vector<Story::TutorialLetterTarget>> RandomRevealedWordCells() const override {
        WordPuzzle::WordPuzzleGame* game = Game();
        Tillora::WordGame* level = level_.Get();
        Tillora::WordBoardGrid* board = level ? level->GetWordBoardGrid() : nullptr;
        WordPuzzle::WordPuzzleGameWord* word = nullptr;
        // The order matters: the game and board are tested before a word is drawn, and the word
        // pointer is filled in by the call and tested last.
        if (!game || !board || !game->Words().TryGetRandomRevealedWord(word) || !word) {
            return std::nullopt;
        }
        std::vector<Story::TutorialLetterTarget> cells;
        for (const WordPuzzle::WordPuzzleCell* cell : word->Cells()) {
            // A missing cell still adds a target, placed at the origin, so the list keeps the
            // word's length: five cells give five targets even if the board can't show one of
            // them.
            cells.push_back(CellTarget(cell ? board->GetWordBoardCell(*cell) : nullptr));
        }
        return cells;
    }
    Story::IWordGameLockalTutorialView* TutorialView() const override { return view_; }
    // Without a messenger the returned subscription is empty and the handler is dropped without
    // being called. Otherwise the caller must hold the subscription for as long as it wants to
    // hear selections.
    EventSubscription SubscribeSelectedLetters(std::function<void(bool)> handler) override {
        if (!messenger_) {
            return {};
        }
        auto listener = std::make_shared<SelectionListener>(SelectionListener{std::move(handler)});
        // The callback gets the listener as an argument and captures nothing, so the registration
        // itself holds no owning reference to it.
        MessengerExtensions::Register<Tillora::SelectedLettersMessage, SelectionListener>(
            *messenger_, *listener, [](SelectionListener& self, Tillora::SelectedLettersMessage& message) {
                if (self.handler) {
                    self.handler(message.IsActive());
                }
            });
        std::weak_ptr<IMessenger> messenger = messenger_;
        // This closure owns the listener and so keeps the recipient alive while the subscription
        // exists. The messenger is held weakly: if it went first, there is nothing left to
        // unregister from.
        return EventSubscription([messenger, listener] {
            if (auto alive = messenger.lock()) {
                MessengerExtensions::UnregisterAll(*alive, *listener);
            }
        });
    }

private:
    // Looked up on each use, since the level may be gone or may have no current puzzle.
    WordPuzzle::WordPuzzleGame* Game() const {
        Tillora::WordGame* level = level_.Get();
        return level ? level->CurrentPuzzleGame() : nullptr;
    }

    Engine::ObjectPtr<Tillora::WordGame> level_;
    Story::IWordGameLockalTutorialView* view_;
    std::shared_ptr<IMessenger> messenger_;
};

// The tile-change tutorial's views under the level's root: a text box and a pointer, each on a canvas of its own;
// a board cell is given a canvas when it is first raised.
class ChangeTileTutorialScene final : public Story::IChangeTileTutorialScene {
public:
    // Builds the views at once, so the level's object must exist when this is constructed. The
    // tutorials callback is only stored and is first called when a tutorial is marked completed.
    ChangeTileTutorialScene(Tillora::WordGame& level, std::function<Story::ITutorialController*()> tutorials)
        : level_(&level), tutorials_(std::move(tutorials)) {
        Engine::GameObject* root = level.GetGameObject();
        Engine::GameObject* views = Engine::GameObject::Create("ChangeTileTutorial", root);
        views->AddComponent<Engine::UI::RectTransform>()->Stretch();
        main_ = MakeCanvas("Hint", views, {0, -260}, {520, 90});
        // The group sits on the same object as the hint's canvas, so one alpha fades the
        // background image and the text together.
        mainGroup_.Reset(main_.Get()->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>());
        mainGroup_.Get()->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor(
            Engine::Color{0.15f, 0.15f, 0.2f, 0.9f});
        Engine::GameObject* label = Engine::GameObject::Create("Text", main_.Get()->GetGameObject());
        label->AddComponent<Engine::UI::RectTransform>()->Stretch();
        text_.Reset(label->AddComponent<Engine::UI::TextLabel>());
        text_.Get()->SetFontSize(26);
        text_.Get()->SetAlignment(Engine::UI::TextAlignment::Center);
        // The label covers the whole hint, so it is taken out of hit testing and doesn't catch
        // presses.
        text_.Get()->SetRaycastTarget(false);
        pointer_ = MakeCanvas("Pointer", views, {0, 0}, {60, 60});
        pointerGroup_.Reset(pointer_.Get()->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>());
        pointer_.Get()->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor(
            Engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
    }

    std::int32_t CellCount() const override {
        WordPuzzle::WordPuzzleGame* game = Game();
        return game ? game->Grid().Count() : 0;
    }
    // Checks the index before reading the grid: with 100 cells, both -1 and 100 give false. False
    // can therefore also mean that there is no such cell.
    bool IsCellRevealed(std::int32_t index) const override {
        WordPuzzle::WordPuzzleGame* game = Game();
        return game && index >= 0 && index < game->Grid().Count() && game->Grid()[index].IsRevealed();
    }
    // Answers whether the cell has a view on the board, not whether a Canvas component is already
    // there, because SetCellSorting adds one when it is needed.
    bool HasCellCanvas(std::int32_t index) const override { return Cell(index) != nullptr; }
    // Raises a cell and reports its earlier sorting, so the caller can pass those values back in a
    // second call to restore it. When the cell isn't found, both output arguments are left
    // untouched, so they should hold sensible values beforehand.
    void SetCellSorting(std::int32_t index, const std::string& layer, std::int32_t order, std::string& previousLayer,
                        std::int32_t& previousOrder) override {
        Tillora::WordBoardCell* cell = Cell(index);
        if (!cell) {
            return;
        }
        auto* canvas = cell->GetGameObject()->GetComponent<Engine::UI::Canvas>();
        if (!canvas) {
            canvas = cell->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        }
        // Read before the setters below, which would otherwise overwrite the values to be
        // restored. For a canvas added just above, these are its initial values.
        previousLayer = canvas->SortingLayerName();
        previousOrder = canvas->SortingOrder();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
    }
    // Moves the pointer to the cell in world space and then returns its x within the parent, which
    // is why the move comes first. The view's anchors are in the middle, so the sign tells which
    // side of the centre the cell is on. Zero also stands for a missing pointer or cell.
    float PlacePointerAtCell(std::int32_t index) override {
        Engine::UI::Canvas* pointer = pointer_.Get();
        Tillora::WordBoardCell* cell = Cell(index);
        if (!pointer || !cell) {
            return 0.0f;
        }
        pointer->GetGameObject()->GetTransform()->SetPosition(PositionOf(cell));
        auto* rect = pointer->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        return rect ? rect->AnchoredPosition().x : 0.0f;
    }
    void MirrorPointer() override {
        if (Engine::UI::Canvas* pointer = pointer_.Get()) {
            // Sets a fixed scale instead of negating the present one, so a second call doesn't
            // flip the pointer back.
            pointer->GetGameObject()->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
    }
    // Changes only the height and keeps the hint's own x and z. The offset is added, so its sign
    // decides the direction: a cell at y 5 with an offset of -2 puts the hint at y 3.
    void PlaceHintBelowCell(std::int32_t index, float verticalOffset) override {
        Engine::UI::Canvas* hint = main_.Get();
        Tillora::WordBoardCell* cell = Cell(index);
        if (!hint || !cell) {
            return;
        }
        Engine::Transform* transform = hint->GetGameObject()->GetTransform();
        const Engine::Vector3 own = transform->Position();
        transform->SetPosition({own.x, PositionOf(cell).y + verticalOffset, own.z});
    }
    // Subscribes to the board that exists now. Without one the subscription is empty and won't
    // connect itself to a board that appears later.
    EventSubscription SubscribeWordRevealed(std::function<void(bool)> handler) override {
        Tillora::WordBoardGrid* board = Board();
        return board ? board->WordRevealed().Subscribe(std::move(handler)) : EventSubscription();
    }
    EventSubscription SubscribeTileStylePopupOpen(std::function<void()> handler) override {
        Tillora::WordBoardGrid* board = Board();
        return board ? board->TileStylePopupOpen().Subscribe(std::move(handler)) : EventSubscription();
    }
    // Overriding is switched on first so that each canvas sorts by its own layer and not by that
    // of a parent canvas.
    void SetCanvasesLayer(const std::string& layer) override {
        for (Engine::UI::Canvas* canvas : {main_.Get(), pointer_.Get()}) {
            if (canvas) {
                canvas->SetOverrideSorting(true);
                canvas->SetSortingLayerName(layer);
            }
        }
    }
    // Switches the whole object and not just its canvas, so the text under it goes with it.
    void EnableMainCanvas(bool enabled) override {
        if (Engine::UI::Canvas* canvas = main_.Get()) {
            canvas->GetGameObject()->SetActive(enabled);
        }
    }
    void EnablePointerCanvas(bool enabled) override {
        if (Engine::UI::Canvas* canvas = pointer_.Get()) {
            canvas->GetGameObject()->SetActive(enabled);
        }
    }
    // The fade is drawn as its end state.
    void FadeCanvases(float alpha, float, float) override {
        // The last two arguments are unnamed and ignored: the alpha is applied in this same call,
        // with no animation to wait for.
        for (Engine::UI::CanvasGroup* group : {mainGroup_.Get(), pointerGroup_.Get()}) {
            if (group) {
                group->SetAlpha(alpha);
            }
        }
        // Only the pointer is switched off at zero alpha; the hint's object stays active though
        // transparent. With an alpha of 0.5 the pointer is active, and with 0 it is not.
        EnablePointerCanvas(alpha > 0.0f);
    }
    void SetText(const std::string& text) override {
        if (Engine::UI::TextLabel* label = text_.Get()) {
            label->SetText(text);
        }
    }
    void SendEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
        Tillora::WordGame* level = level_.Get();
        // A level without an analytics provider drops the event without an error.
        if (level && level->Services().AnalyticsProvider) {
            level->Services().AnalyticsProvider->LogEvent(name, {Analytics::AnalyticsParameter{parameter, value}});
        }
    }
    void MarkTutorialCompleted(const std::string& name) override {
        // Tests the callback itself and then its result, as either may be empty.
        if (Story::ITutorialController* tutorials = tutorials_ ? tutorials_() : nullptr) {
            tutorials->MarkTutorialCompleted(name, true);
        }
    }

private:
    // Creates the object with its rectangle before adding the canvas. The returned handle doesn't
    // make the caller the owner: the new object belongs to the hierarchy under its parent.
    static Engine::ObjectPtr<Engine::UI::Canvas> MakeCanvas(const char* name, Engine::GameObject* parent,
                                                            Engine::Vector2 position, Engine::Vector2 size) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return Engine::ObjectPtr<Engine::UI::Canvas>(go->AddComponent<Engine::UI::Canvas>());
    }
    Tillora::WordBoardGrid* Board() const {
        Tillora::WordGame* level = level_.Get();
        return level ? level->GetWordBoardGrid() : nullptr;
    }
    WordPuzzle::WordPuzzleGame* Game() const {
        Tillora::WordGame* level = level_.Get();
        return level ? level->CurrentPuzzleGame() : nullptr;
    }
    // The board's view of the grid cell at `index`.
    Tillora::WordBoardCell* Cell(std::int32_t index) const {
        // Goes from an index in the puzzle's grid to the board's view of that cell, so both must
        // exist. The range check here is what lets the other methods take an index unchecked. The
        // board may still return null, which the callers test for.
        WordPuzzle::WordPuzzleGame* game = Game();
        Tillora::WordBoardGrid* board = Board();
        if (!game || !board || index < 0 || index >= game->Grid().Count()) {
            return nullptr;
        }
        return board->GetWordBoardCell(game->Grid()[index]);
    }

    Engine::ObjectPtr<Tillora::WordGame> level_;
    std::function<Story::ITutorialController*()> tutorials_;
    Engine::ObjectPtr<Engine::UI::Canvas> main_;
    Engine::ObjectPtr<Engine::UI::Canvas> pointer_;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> mainGroup_;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> pointerGroup_;
    Engine::ObjectPtr<Engine::UI::TextLabel> text_;
};

// Configures a strategy fully before the controller sees it, so a registered strategy already has
// its services, texts and sorting. The sorting entry and the fade time set here are shared by the
// farm and level tutorials; settings of a single tutorial have to be made before this call,
// because the strategy is moved into the controller at the end.
template <typename T>
void Add(Story::InGameTutorialController& controller, const Story::TutorialStrategyServices& services,
         std::shared_ptr<T> strategy, std::vector<std::string> texts = {}) {
    strategy->SetServices(services);
    strategy->SetTutorialsTextList(std::move(texts));
    strategy->SetUISortingData({{.ObjectName = "tutorial", .sortingLayerName = "Tutorial", .layer = 10}});
    strategy->disappearEffectTime = 0.3f;
    controller.Register(std::move(strategy));
}

// The lobby's tasks button: lifted, its canvas sorts on its own above the tutorial's dimming and a press tells
// the farm's tutorials that the awaited action was done; put back, it sorts with the lobby again.
class LobbyTasksButton final : public Story::ITasksTutorialFarm {
public:
    // The button is given as a callback because the lobby screen may come and go while this object
    // lives. The controller is held weakly: it owns the strategy that holds this object, and a
    // strong reference would close a cycle that keeps them all alive.
    LobbyTasksButton(std::function<Engine::GameObject*()> button,
                     std::weak_ptr<Story::InGameTutorialController> tutorials)
        : button_(std::move(button)) {
        notificator_.relatedTutorialName = {Story::TutorialNamesEnum::Tasks};
        // Gives out a raw pointer after the temporary lock has ended, so it is good only while the
        // controller has another owner.
        notificator_.controllerForMode = [tutorials = std::move(tutorials)] { return tutorials.lock().get(); };
    }
    // Switches the notificator off if the tutorial is dropped while the button is still lifted.
    ~LobbyTasksButton() override { notificator_.OnDisable(); }

    // A button that exists under an inactive parent counts as absent, since the player can't press
    // it.
    bool HasTasksButton() const override {
        Engine::GameObject* button = button_();
        return button != nullptr && button->ActiveInHierarchy();
    }
    Engine::Vector3 TasksButtonPosition() const override {
        Engine::GameObject* button = button_();
        return button && button->GetTransform() ? button->GetTransform()->Position() : Engine::Vector3{};
    }
    // The layer name selects the action: "Tutorial" lifts the button and any other name puts it
    // back. False means that the button is missing, hidden or has no canvas, and then nothing has
    // been changed, including the notificator and the remembered sorting.
    bool SetTasksButtonCanvasLayer(const std::string& layer) override {
        Engine::GameObject* button = button_();
        auto* canvas = button && button->ActiveInHierarchy() ? button->GetComponent<Engine::UI::Canvas>() : nullptr;
        if (!canvas) {
            return false;
        }
        if (layer == "Tutorial") {
            // Only the first lift is remembered. If a second lift in a row saved the sorting
            // again, it would record "Tutorial" as the original layer and the button would stay
            // raised after being put back.
            if (!lifted_) {
                lifted_ = Sorting{.overrideSorting = canvas->OverrideSorting(), .layer = canvas->SortingLayerName()};
            }
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(layer);
            // Switched off before its button list is replaced and on again afterwards, so the
            // notificator works with one list between enabling and disabling, and repeated lifts
            // don't stack up.
            notificator_.OnDisable();
            notificator_.relatedButtons = {button->GetComponent<Engine::UI::Button>()};
            notificator_.OnEnable();
            return true;
        }
        // Back with the lobby: the sorting it had before the lift.
        notificator_.OnDisable();
        // The remembered values win over the layer passed in: a button lifted from layer A returns
        // to A even if the caller names B. Clearing them lets the next lift record afresh.
        if (lifted_) {
            canvas->SetOverrideSorting(lifted_->overrideSorting);
            canvas->SetSortingLayerName(lifted_->layer);
            lifted_.reset();
        } else {
            // Nothing was lifted, so there is nothing to restore: the requested layer is set and
            // the override flag is left alone.
            canvas->SetSortingLayerName(layer);
        }
        return true;
    }

private:
    struct Sorting {
        bool overrideSorting = false;
        std::string layer;
    };

    std::function<Engine::GameObject*()> button_;
    Story::TutorialActionDoneNotificator notificator_;
    // Holds a value only between a lift and the return that follows it.
    std::optional<Sorting> lifted_;
};

// The farm around a re-choice; every hook may find its object gone. While the player may re-choose, the close
// of the choices popup is the end of the re-choice that the tutorial waits for.
class FarmRechoiceTargets final : public Story::IRechoiceTutorialFarm {
public:
    // These hooks are filled in after construction and may be left empty, so the methods below
    // test each hook before calling it.
    std::function<std::string()> userName;
    std::function<Story::IPinchZoom*()> camera;
    // Rolls the active farm's camera to its spot of that id, then calls `rolled`; false without such a spot.
    std::function<bool(const std::string& id, std::function<void()> rolled)> rollToSpot;
    std::function<Tillora::Rechoice::ChangeChoiceController*()> rechoice;
    // Tells the farm's tutorials that the re-choice ended.
    std::function<void()> rechoiceEnded;
    std::shared_ptr<Logging::ILogger> logger;

    std::string UserName() const override { return userName ? userName() : std::string(); }
    // True means that the roll has started, not that it has ended; the end is reported through
    // `rolled`. On false the caller must carry on by itself, as the callback may already have been
    // moved away.
    bool RollCameraToSpot(const std::string& spotName, std::function<void()> rolled) override {
        // The tests run from left to right, so the hook is called only with a non-empty name, and
        // its own answer decides the result.
        if (spotName.empty() || !rollToSpot || !rollToSpot(spotName, std::move(rolled))) {
            return false;
        }
        if (logger) {
            logger->LogInformation("The re-choice tutorial rolls the farm camera to {Spot}", spotName);
        }
        return true;
    }
    void SetCameraGestures(bool on) override {
        if (Story::IPinchZoom* zoom = camera ? camera() : nullptr) {
            zoom->SetIsPinchOn(on);
        }
    }
    void SetForceEnableRechoice(bool on) override {
        if (auto* controller = rechoice ? rechoice() : nullptr) {
            controller->ForceEnableRechoice = on;
        }
        // Dropped in both cases before a new one is made. Turning the mode on twice thus leaves
        // one subscription and one report per closed popup, and turning it off ends the listening.
        choicesClosed_.Dispose();
        if (on) {
            // The hook is copied into the handler, which therefore doesn't refer back to this
            // object.
            choicesClosed_ = Popups::PopupManager::PopUpClosed().Subscribe([ended = rechoiceEnded](Popups::PopupID id) {
                if (id == Popups::PopupID::choices && ended) {
                    ended();
                }
            });
        }
    }
    void CompleteRechoice() override {
        if (auto* controller = rechoice ? rechoice() : nullptr) {
            controller->SetCompleted();
        }
    }

private:
    EventSubscription choicesClosed_;
};

// The county fair's hand-over shows no pictures of its own.
class NoTransitionImages final : public Story::ICountyFairTransitionImages {
public:
    // The strategy needs an object to call, so both operations are present and do nothing.
    void Load(const std::string&, const std::string&) override {}
    void Release() override {}
};

} // namespace

// Builds the farm adapters from weak pointers to PlayGame and to the controller. Both must already
// be owned by shared pointers, or the weak pointers are empty and the hooks find nothing. The
// controller keeps the strategies, and they keep the adapters, so a strong pointer back to either
// would form a cycle.
void PlayGame::RegisterFarmTutorialStrategies(Story::InGameTutorialController& controller,
                                              const Story::TutorialStrategyServices& services) {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    std::weak_ptr<Story::InGameTutorialController> farmController = controller.weak_from_this();
    auto tasksButton = std::make_shared<LobbyTasksButton>(
        [weak]() -> Engine::GameObject* {
            const auto self = weak.lock();
            LobbyScreen* screen = self ? self->lobbyScreen_.Get() : nullptr;
            // Searched by path on each call, so a rebuilt lobby is picked up. Renaming either part
            // of the path in the layout makes the button count as missing.
            return screen ? screen->FindPart("BottomBar/TasksButton") : nullptr;
        },
        farmController);
    // The button adapter is shared with the strategy, which also gets the weak controller pointer.
    auto tasksTutorial = std::make_shared<Story::TasksTutorialStrategy>(tasksButton, farmController);
    // The lobby is laid out in screen units: the arrow stands clear above the tasks button.
    tasksTutorial->arrowOffsetFirstStep = 140.0f;
    Add(controller, services, std::move(tasksTutorial),
        {"InGameTutorial.Tasks.FirstStep", "InGameTutorial.Tasks.SecondStep"});

    auto farm = std::make_shared<FarmRechoiceTargets>();
    farm->userName = [weak] {
        const auto self = weak.lock();
        return self && self->player_ ? self->player_->UserName() : std::string();
    };
    farm->camera = [weak]() -> Story::IPinchZoom* {
        const auto self = weak.lock();
        // Set by PlayGame::CreateStoryLinks; before that the hook returns null and switching the
        // camera gestures does nothing.
        return self ? self->storyCamera_.get() : nullptr;
    };
    farm->rechoice = [weak]() -> Tillora::Rechoice::ChangeChoiceController* {
        const auto self = weak.lock();
        return self && self->rechoice_ ? self->rechoice_->Controller() : nullptr;
    };
    // The spot of a task (its object's) or one of the farm's named camera spots.
    farm->rollToSpot = [weak](const std::string& id, std::function<void()> rolled) {
        // The lock stays in scope for the whole call, so the scene and the objects found through
        // it aren't released with PlayGame halfway through.
        const auto self = weak.lock();
        FarmScene* scene = self ? self->farmScene_.get() : nullptr;
        Tillora::PinchZoom* zoom = scene ? scene->FindPinchZoom() : nullptr;
        if (!zoom) {
            return false;
        }
        Tillora::CameraLocationObjectSettings spot;
        Tillora::FarmController* farmController = scene->Controller();
        Engine::GameObject* farms = scene->FarmsRoot();
        Tillora::CamLocationHolder* spots =
            farms ? farms->GetComponentInChildren<Tillora::CamLocationHolder>(true) : nullptr;
        // The farm controller is asked first and the named spots only if it has no match, so an id
        // known to both goes to the controller's object. With neither, the roll isn't started and
        // `rolled` is dropped without being called.
        if (!(farmController && farmController->TryGetCameraObject(id, spot)) &&
            !(spots && spots->TryGetCamPosition(id, spot))) {
            return false;
        }
        // Wraps the callback as the completion object that the camera expects, so the tutorial
        // goes on when the roll completes.
        zoom->RollCamera(spot, Tillora::GenericICompletion::Create(std::move(rolled)));
        return true;
    };
    farm->logger = services.Logger;
    farm->rechoiceEnded = [farmController] {
        // The popup can close after the controller is gone; the event is then ignored.
        if (const auto tutorials = farmController.lock()) {
            tutorials->TutorialTriggerActionHandler(
                Story::TutorialNames::ToString(Story::TutorialNamesEnum::Rechoices));
        }
    };
    auto rechoiceTutorial = std::make_shared<Story::RechoiceTutorialStrategy>(farm);
    // Every farm has an overview spot: the tutorial looks at the whole farm.
    rechoiceTutorial->taskName = "overview";
    // The strategy is given its lines in this order, so inserting or removing one shifts those
    // after it. The %%name%% marks are passed on as they stand and are not filled in here.
    Add(controller, services, std::move(rechoiceTutorial),
        {"Welcome back, %%name%%!", "Every choice you make shapes the farm.", "Changed your mind about one?",
         "You can pick again at any time.", "Tap the choice to pick another look, %%name%%.",
         "A new look for the farm!", "Re-choices cost a little, but the first one is on us.",
         "Have fun restoring the farm, %%name%%!", ""});

    // The moves and shuffle buttons belong to the level: the farm shows neither, so these tutorials end as they
    // start, with a logged error, rather than dim the farm with nothing to press.
    Add(controller, services,
        std::make_shared<Story::MovesTutorialStrategy>(Story::TutorialButtonTarget{
            .position = [] { return Engine::Vector3{}; }, .sortingName = "MovesButton", .shown = [] { return false; }}),
        {"Your moves: each word you play uses one."});
    Add(controller, services,
        std::make_shared<Story::ShuffleTutorialStrategy>(
            Story::TutorialButtonTarget{.position = [] { return Engine::Vector3{}; },
                                        .sortingName = "ShuffleButton",
                                        .shown = [] { return false; }}),
        {"Stuck? Shuffle the letters."});
    // Registered without texts, so its list is empty.
    Add(controller, services,
        std::make_shared<Story::CountyFairToVillaTransitionTutorialStrategy>(std::make_shared<NoTransitionImages>()));
}

// Registers the tutorials of one level. The level is taken by reference but kept as a handle,
// while the view is kept as a plain pointer and must outlive the strategies. The messenger may be
// null, in which case letter selections aren't reported.
void RegisterLevelTutorialStrategies(Story::InGameTutorialController& controller,
                                     const Story::TutorialStrategyServices& services, Tillora::WordGame& level,
                                     Story::IWordGameLockalTutorialView* levelView,
                                     std::shared_ptr<IMessenger> messenger,
                                     std::function<Story::ITutorialController*()> tutorials,
                                     std::shared_ptr<Story::ITutorialPopupShower> dictionaryPopups) {
    // One adapter serves both the intro and the dictionary tutorial; it keeps no progress of its
    // own, so the two don't affect each other through it.
    auto tutorialLevel = std::make_shared<WordGameTutorialLevel>(level, levelView, std::move(messenger));
    Add(controller, services, std::make_shared<Story::WordGameIntroTutorialStrategy>(tutorialLevel),
        {"InGameTutorial.Intro"});
    Add(controller, services,
        std::make_shared<Story::ChangeTileTutorialStrategy>(
            std::make_shared<ChangeTileTutorialScene>(level, std::move(tutorials))),
        {"InGameTutorial.ChangeTile"});
    // A copy, so that the popup shower set below applies to the dictionary tutorial alone and the
    // strategies registered above keep the one they were given.
    Story::TutorialStrategyServices dictionary = services;
    dictionary.Popups = std::move(dictionaryPopups);
    Add(controller, dictionary, std::make_shared<Story::DictionaryTutorialStrategy>(tutorialLevel),
        {"Tap a found word to see what it means"});
}

} // namespace Corvella::App
