/*
 * Mirrors the state of a task scroller controller as game objects: buttons cloned from a template
 * card, a seasonal entry and a puzzle entry. Each fill goes through Renew, which builds a new
 * controller over the current services, then a call on that controller, then Refresh, which
 * rebuilds the cards from its view. Presses travel the other way, from a button to the task row or
 * view behind it, and the controller reacts there. Update moves the view and rows on each frame.
 * The cards and their tables sit in two parallel lists that are filled and cleared together.
 */
#include "wordgame/endlevel/EndLevelTasksArea.h"

#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

namespace {

// A null object, a missing child or a child without a TextLabel is passed over silently, which
// lets a template leave out optional parts.
void SetText(Engine::GameObject* go, const char* path, const std::string& text) {
    Engine::GameObject* child = go != nullptr ? go->FindChild(path) : nullptr;
    if (auto* label = child != nullptr ? child->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        label->SetText(text);
    }
}

// With progress "1/3" the text is "Watch 1/3"; without progress it is "Watch" with no trailing
// space.
std::string WatchText(const TodoItemController& row) {
    return row.RvProgressText().empty() ? std::string("Watch") : "Watch " + row.RvProgressText();
}

} // namespace

// A copy takes the layout references and the services provider, but not the controller, the cards
// or the shown flag, so two areas never share a controller and the copy starts empty.
EndLevelTasksArea::EndLevelTasksArea(const EndLevelTasksArea& other)
    : Behaviour(other), _tasksHandler(other._tasksHandler), _tableInstance(other._tableInstance),
      _activeSeasonalInVistaraButton(other._activeSeasonalInVistaraButton),
      _puzzleAdventureTaskItem(other._puzzleAdventureTaskItem), services_(other.services_) {}

void EndLevelTasksArea::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // After the copy these pointers still name the source's objects; the map swaps them for their
    // cloned counterparts, otherwise the clone would draw into the original.
    _tasksHandler.Reset(map.Remap(_tasksHandler.Get()));
    _tableInstance.Reset(map.Remap(_tableInstance.Get()));
    _activeSeasonalInVistaraButton.Reset(map.Remap(_activeSeasonalInVistaraButton.Get()));
    _puzzleAdventureTaskItem.Reset(map.Remap(_puzzleAdventureTaskItem.Get()));
}

void EndLevelTasksArea::Awake() {
    Behaviour::Awake();
    if (Engine::GameObject* card = _tableInstance.Get()) {
        card->SetActive(false);
    }
    // The listeners hold this pointer rather than a bare this, and check it at each press, because
    // a button may outlive the area.
    Engine::ObjectPtr<EndLevelTasksArea> self(this);
    if (Engine::UI::Button* button = _activeSeasonalInVistaraButton.Get()) {
        button->GetGameObject()->SetActive(false);
        button->OnClick().AddListener([self] {
            if (EndLevelTasksArea* area = self.Get(); area != nullptr && area->controller_) {
                area->controller_->View().PressSeasonalButton();
            }
        });
    }
    if (Engine::UI::Button* button = _puzzleAdventureTaskItem.Get()) {
        button->GetGameObject()->SetActive(false);
        button->OnClick().AddListener([self] {
            EndLevelTasksArea* area = self.Get();
            // The services are read again at the press, and the press goes on only while the
            // current controller shows the puzzle entry.
            const auto services = area != nullptr && area->services_ ? area->services_() : nullptr;
            if (services && services->PressPuzzleTaskItem && area->controller_ &&
                area->controller_->PuzzleTaskShown()) {
                services->PressPuzzleTaskItem();
            }
        });
    }
}

void EndLevelTasksArea::OnDestroy() {
    ClearCards();
    controller_.reset();
    Behaviour::OnDestroy();
}

// The task's own name stands in when the row has no description. The cost is compared as text: "1"
// gives "1 shovel", while "0" and "3" give "shovels".
std::string EndLevelTasksArea::CardText(const TodoItemController& row) {
    const std::string name =
        row.DescriptionText().empty() && row.CurrentTask() ? row.CurrentTask()->name : row.DescriptionText();
    return name + " " + row.CostText() + (row.CostText() == "1" ? " shovel" : " shovels");
}

void EndLevelTasksArea::Show(TaskAction completeTaskForShovelDelegate, TaskAction completeTaskForRewardedVideoDelegate,
                             std::function<void()> nextLevelCallback) {
    if (!Renew()) {
        return;
    }
    controller_->Show(std::move(completeTaskForShovelDelegate), std::move(completeTaskForRewardedVideoDelegate),
                      std::move(nextLevelCallback));
    // Runs even if the controller declined to load tasks, so the area's visibility always comes
    // from the view and cards of an earlier fill are removed.
    Refresh();
}

// Asks the services directly and builds no controller, so it can be called before any fill and
// changes nothing on the screen.
bool EndLevelTasksArea::IsAbleToShowPuzzleTasks() const {
    const std::shared_ptr<const EndLevelTaskServices> services = services_ ? services_() : nullptr;
    return services && services->Lobby && EndLevelTasksScrollerController::IsAbleToShowPuzzleTasks(*services);
}

void EndLevelTasksArea::ShowPuzzleTask(std::function<void()> nextLevelCallback) {
    if (!Renew()) {
        return;
    }
    controller_->ShowPuzzleTask(std::move(nextLevelCallback));
    Refresh();
}

bool EndLevelTasksArea::Renew() {
    std::shared_ptr<const EndLevelTaskServices> services = services_ ? services_() : nullptr;
    if (!services || !services->Lobby) {
        ResetState();
        return false;
    }
    // The old controller goes first, so its destructor has cleared its alive flag before the new
    // one exists. Assigning alone would build the new one while the old one was still subscribed.
    controller_.reset();
    controller_ = std::make_unique<EndLevelTasksScrollerController>(
        services, std::make_shared<TasksTablesScrollerView>(services->Lobby));
    controller_->ResetState();
    return true;
}

// Keeps the controller, only reset, so Controller() can still return one while the area is hidden.
void EndLevelTasksArea::ResetState() {
    if (controller_) {
        controller_->ResetState();
    }
    ClearCards();
    shown_ = false;
    GetGameObject()->SetActive(false);
}

bool EndLevelTasksArea::IsShown() const {
    return shown_;
}

// Destroys at once rather than at the end of the frame, because Refresh may put new cards under
// the same holder straight away. A card that is already gone reads as null and is skipped.
void EndLevelTasksArea::ClearCards() {
    for (auto& card : cards_) {
        if (Engine::GameObject* go = card.Get()) {
            Engine::Object::DestroyImmediate(go);
        }
    }
    cards_.clear();
    shownTables_.clear();
}

// Needs a controller, so callers run Renew first. It starts from no cards each time, and both
// entries also depend on shown_, so neither stays active in a hidden area.
void EndLevelTasksArea::Refresh() {
    ClearCards();
    const TasksTablesScrollerView& view = controller_->View();
    shown_ = view.CanvasActive();
    GetGameObject()->SetActive(shown_);
    if (Engine::UI::Button* seasonal = _activeSeasonalInVistaraButton.Get()) {
        seasonal->GetGameObject()->SetActive(shown_ && view.SeasonalButtonActive());
    }
    if (Engine::UI::Button* puzzle = _puzzleAdventureTaskItem.Get()) {
        const bool puzzleShown = shown_ && controller_->PuzzleTaskShown();
        puzzle->GetGameObject()->SetActive(puzzleShown);
        const auto services = puzzleShown && services_ ? services_() : nullptr;
        if (services && services->ShowPuzzleTaskItem) {
            services->ShowPuzzleTaskItem(*puzzle->GetGameObject());
        }
    }
    Engine::GameObject* holder = _tasksHandler.Get();
    if (holder != nullptr) {
        holder->SetActive(view.TasksShown());
    }
    const Engine::GameObject* instance = _tableInstance.Get();
    if (!shown_ || holder == nullptr || instance == nullptr) {
        return;
    }
    // The hidden spare card (one more is built than there are tasks) is never put on the screen.
    for (const std::shared_ptr<TaskScrollerTable>& table : controller_->TaskItems()) {
        if (!table->Active() || !table->TodoItem().CurrentTask()) {
            continue;
        }
        Engine::GameObject* card = Engine::GameObject::Instantiate(*instance, holder);
        // The list has not grown yet, so its size is this card's index: the first one is "Card0".
        card->SetName("Card" + std::to_string(shownTables_.size()));
        card->SetActive(true);
        const TodoItemController& row = table->TodoItem();
        SetText(card, "Label", CardText(row));
        // The listeners hold the table weakly, and shownTables_ keeps it alive while the card is
        // shown. The lock inside a listener holds it until the press returns, even if the press
        // clears the cards.
        std::weak_ptr<TaskScrollerTable> weak = table;
        if (auto* button = card->GetComponent<Engine::UI::Button>()) {
            button->OnClick().AddListener([weak] {
                if (const auto shown = weak.lock()) {
                    shown->TodoItem().OnShovelButtonClick();
                }
            });
        }
        if (Engine::GameObject* watch = card->FindChild("Watch")) {
            watch->SetActive(row.WatchButtonShown());
            SetText(watch, "Label", WatchText(row));
            if (auto* button = watch->GetComponent<Engine::UI::Button>()) {
                button->OnClick().AddListener([weak] {
                    if (const auto shown = weak.lock()) {
                        shown->TodoItem().OnWatchButtonClick();
                    }
                });
            }
        }
        // Both lists grow in the same step, so one index means the same card in Update and
        // PressCard.
        cards_.emplace_back(card);
        shownTables_.push_back(table);
    }
}

void EndLevelTasksArea::Update() {
    if (!controller_) {
        return;
    }
    const float delta = Engine::Time::UnscaledDeltaTime();
    controller_->View().Update(delta);
    for (std::size_t i = 0; i < shownTables_.size() && i < cards_.size(); ++i) {
        TodoItemController& row = shownTables_[i]->TodoItem();
        row.Update(delta);
        if (Engine::GameObject* watch = cards_[i] ? cards_[i]->FindChild("Watch") : nullptr) {
            // The progress can change while the card is up, so this label is rewritten each frame.
            // The cost label and the visibility of "Watch" stay as Refresh set them.
            SetText(watch, "Label", WatchText(row));
        }
    }
}

// Builds the texts from the rows again rather than reading the labels.
std::vector<std::string> EndLevelTasksArea::CardTexts() const {
    std::vector<std::string> texts;
    for (const auto& table : shownTables_) {
        texts.push_back(CardText(table->TodoItem()));
    }
    return texts;
}

// Calls the row directly, just as the card's button does; an index past the last shown card does
// nothing.
void EndLevelTasksArea::PressCard(std::size_t index) {
    if (index < shownTables_.size()) {
        shownTables_[index]->TodoItem().OnShovelButtonClick();
    }
}

void EndLevelTasksArea::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("EndLevelTasksArea", [](Engine::GameObject& go, const nlohmann::json& c,
                                                     const Engine::UI::LayoutReaders::Later& later) {
        auto* area = go.AddComponent<EndLevelTasksArea>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".EndLevelTasksArea", later};
        // These strings are keys in the layout data, so a rename here has to go together with the
        // layouts.
        m.Reference("_tasksHandler", area->_tasksHandler);
        m.Reference("_tableInstance", area->_tableInstance);
        m.Reference("_activeSeasonalInVistaraButton", area->_activeSeasonalInVistaraButton);
        m.Reference("_puzzleAdventureTaskItem", area->_puzzleAdventureTaskItem);
    });
}

} // namespace Corvella::Tillora
