#pragma once

// The task area of the level-completed popup on the screen: the task scroller's shown cards as buttons
// ("<task> <n> shovels", and "Watch <progress>" when the task can be paid with videos), the seasonal-room entry
// when the player has an active room, or the puzzle adventure's entry card, and nothing at all while the area is
// hidden. It owns the scroller and its
// controller (EndLevelTasksScrollerController); a card's press is the card row's own shovel or video press.
//
// Layout component "EndLevelTasksArea": paths _tasksHandler (the object the cards go under), _tableInstance (the
// card template: a button with a child "Label" and an optional child button "Watch" with its own "Label"),
// _activeSeasonalInVistaraButton (button), _puzzleAdventureTaskItem (button: the puzzle adventure's entry card;
// optional).

#include "wordgame/endlevel/EndLevelTasksScrollerController.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class EndLevelTasksArea : public Engine::Behaviour {
public:
    using TaskAction = EndLevelTasksScrollerController::TaskAction;

    EndLevelTasksArea() = default;
    EndLevelTasksArea(const EndLevelTasksArea& other);

    Engine::ObjectPtr<Engine::GameObject> _tasksHandler;
    Engine::ObjectPtr<Engine::GameObject> _tableInstance;
    Engine::ObjectPtr<Engine::UI::Button> _activeSeasonalInVistaraButton;
    Engine::ObjectPtr<Engine::UI::Button> _puzzleAdventureTaskItem;

    // Read at every fill; a null record (or no lobby services in it) leaves the area hidden.
    void SetServices(std::function<std::shared_ptr<const EndLevelTaskServices>()> services) {
        services_ = std::move(services);
    }

    // The farm's next task (or the seasonal-room entry), with the popup's three exits.
    void Show(TaskAction completeTaskForShovelDelegate, TaskAction completeTaskForRewardedVideoDelegate,
              std::function<void()> nextLevelCallback);
    // The puzzle adventure runs and its entry card can be offered (false without services).
    bool IsAbleToShowPuzzleTasks() const;
    // The puzzle adventure's entry card, with the popup's next-level exit.
    void ShowPuzzleTask(std::function<void()> nextLevelCallback);
    // Hidden, without cards.
    void ResetState();

    bool IsShown() const;
    // The texts of the cards on the screen, in order.
    std::vector<std::string> CardTexts() const;
    // Presses the shovel button of the shown card (the focused one when there are several).
    void PressCard(std::size_t index);
    EndLevelTasksScrollerController* Controller() const { return controller_.get(); }

    static std::string CardText(const TodoItemController& row);
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

private:
    // A new controller over the services as they are now; false (the area reset) without them.
    bool Renew();
    void ClearCards();
    // Puts the scroller's state on the screen: the area, the card holder, the cards, the seasonal entry.
    void Refresh();

    std::function<std::shared_ptr<const EndLevelTaskServices>()> services_;
    std::unique_ptr<EndLevelTasksScrollerController> controller_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> cards_;
    std::vector<std::shared_ptr<TaskScrollerTable>> shownTables_;
    bool shown_ = false;
};

} // namespace Corvella::Tillora
