#pragma once

// The lobby's task button and task rows on the UI (resources/layouts/lobby_tasks.json), for the player at the
// terminal and in the window: the task button's line ("Task: <name> <shovels>/<cost>", "Area complete" or
// "Next farm", shown from level 5 on the farm screen) with its "Tasks" button, which opens the rows of the
// tasks on offer ("<name>  <price>": the shovel price, "FREE" or the videos' "n/m") or, at the end of the
// content or of a farm, does what the task button does there. A press of a row, or its name typed, buys the
// task in shovels. The button follows LobbyTaskButtonController; the rows follow their source once a frame.
// Main thread only.

#include "tasks/lobby/LobbyTaskButtonController.h"
#include "tasks/lobby/TodoItemController.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

class LobbyTasksView final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    static constexpr const char* LayoutFile = "lobby_tasks.json";
    static constexpr const char* RowSender = "lobby_choose_task";

    // InvalidDataException naming the part the layout lacks.
    static LobbyTasksView* Build(const nlohmann::json& layout, Engine::GameObject* parent,
                                 std::shared_ptr<const Tillora::LobbyServices> services);

    bool RowsOpen() const;
    void OpenRows();
    void CloseRows();
    // The "Tasks" button: the rows, or the task button's own click at the end of the content or of a farm.
    void PressTasks();
    const Tillora::LobbyTaskButtonView& Button() const noexcept { return view_; }
    // While `shown` answers true another "Tasks" button is on screen (the lobby's bottom bar): this one hides.
    void SetTasksShownElsewhere(std::function<bool()> shown) { tasksShownElsewhere_ = std::move(shown); }

    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Row {
        std::string name;
        std::string label;
        bool operator==(const Row&) const = default;
    };

    std::vector<Tillora::LobbyServices::TaskPtr> Offers() const;
    void RefreshRows();
    void Buy(const Tillora::LobbyServices::TaskPtr& task);
    // A task whose videos are all watched: completed for them.
    void BuyWithVideos(const Tillora::LobbyServices::TaskPtr& task);
    void WatchFor(const std::shared_ptr<Tillora::TodoItemController>& row);
    const Tillora::TodoItemController* RowNamed(const std::string& line) const;

    std::shared_ptr<const Tillora::LobbyServices> services_;
    Tillora::LobbyTaskButtonView view_;
    std::unique_ptr<Tillora::LobbyTaskButtonController> controller_;
    std::vector<std::shared_ptr<Tillora::TodoItemController>> rows_;
    std::vector<EventSubscription> rowSubscriptions_;
    std::shared_ptr<Tillora::TodoItemController> watching_;
    EventSubscription watchingGoal_;
    std::vector<Row> shownRows_;
    bool started_ = false;
    Engine::ObjectPtr<Engine::UI::TextLabel> line_;
    Engine::ObjectPtr<Engine::UI::RectTransform> bar_;
    Engine::ObjectPtr<Engine::GameObject> tasksButton_;
    Engine::ObjectPtr<Engine::GameObject> rowsRoot_;
    std::function<bool()> tasksShownElsewhere_;
};

} // namespace Corvella::App
