/*
 * Shows the tasks on offer as rows behind a button and passes a pressed or typed row on to be
 * bought. Build checks the layout's parts and wires the button; the first Update starts the
 * controller, and each Update ticks it and copies its view's state to the label, the bar and the
 * button. While the rows are open the offers are gathered again each frame, but the row objects
 * are remade only when their texts change. RefreshRows replaces the shown texts, the row
 * controllers and the container's children together, so that they keep the same order.
 */
#include "app/LobbyTasks.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Corvella::App {

namespace {

constexpr std::int32_t MaxOffers = 100;

Engine::GameObject* Part(Engine::GameObject& root, const char* path) {
    Engine::GameObject* found = root.FindChild(path);
    if (found == nullptr) {
        throw InvalidDataException(std::string("The lobby tasks layout has no \"") + path + "\".");
    }
    return found;
}

template <class T> T* PartOf(Engine::GameObject& root, const char* path) {
    T* part = Part(root, path)->GetComponent<T>();
    if (part == nullptr) {
        throw InvalidDataException(std::string("The lobby tasks layout has no \"") + path + "\" of the expected kind.");
    }
    return part;
}

// The description, or the task's name when the description is empty. The same text names the row's
// object, begins its label and is what a typed line is compared with.
std::string ShownName(const Tillora::TodoItemController& row) {
    return row.DescriptionText().empty() && row.CurrentTask() ? row.CurrentTask()->name : row.DescriptionText();
}

} // namespace

LobbyTasksView* LobbyTasksView::Build(const nlohmann::json& layout, Engine::GameObject* parent,
                                      std::shared_ptr<const Tillora::LobbyServices> services) {
    Engine::GameObject* root = Engine::UI::UILayoutLoader().Build(layout, parent);
    try {
        auto* line = PartOf<Engine::UI::TextLabel>(*root, "TaskButton/Line");
        PartOf<Engine::UI::Button>(*root, "TaskButton/TasksButton");
        Engine::GameObject* bar = Part(*root, "TaskButton/Bar");
        Engine::GameObject* rows = Part(*root, "Rows");
        // These results are dropped: the calls are here for their check. RefreshRows later uses
        // the template, its button and its label without null tests, so a layout lacking them must
        // fail now.
        PartOf<Engine::UI::Button>(*root, "RowTemplate");
        PartOf<Engine::UI::TextLabel>(*root, "RowTemplate/Label");
        auto* view = root->AddComponent<LobbyTasksView>();
        // The parts the view touches every frame, found once.
        view->line_.Reset(line);
        // The bar object is required but its RectTransform is not, so this may be null and Update
        // tests it.
        view->bar_.Reset(bar->GetComponent<Engine::UI::RectTransform>());
        view->tasksButton_.Reset(Part(*root, "TaskButton/TasksButton"));
        view->rowsRoot_.Reset(rows);
        view->services_ = std::move(services);
        // The controller keeps working on the address of view_, so that member must outlive it. It
        // does, being declared before controller_ and so destroyed after it. services_ has to be
        // filled before this line.
        view->controller_ = std::make_unique<Tillora::LobbyTaskButtonController>(view->services_, &view->view_);
        view->view_.TaskShovelsButtonClick = nullptr;
        // The button is part of the view's tree: it never outlives the view.
        PartOf<Engine::UI::Button>(*root, "TaskButton/TasksButton")->OnClick().AddListener([view] {
            view->PressTasks();
        });
        return view;
    } catch (...) {
        Engine::Object::DestroyImmediate(root);
        throw;
    }
}

// An enable that comes before the first Update is left to Update, which calls Start and then
// OnEnable in that order. Later enables reach the controller from here.
void LobbyTasksView::OnEnable() {
    if (controller_ && started_) {
        controller_->OnEnable();
    }
}

// The tasks that can be shown now, in the order the services give them, with null entries left
// out. A running story or an empty status list gives none.
std::vector<Tillora::LobbyServices::TaskPtr> LobbyTasksView::Offers() const {
    const auto statuses = services_->AvailableStatuses(MaxOffers);
    // Asked with no status, the farm looks for its next tasks itself, which a view must not start.
    if (statuses.empty() || (services_->IsStoryRunning && services_->IsStoryRunning())) {
        return {};
    }
    std::vector<Tillora::LobbyServices::TaskPtr> tasks;
    for (auto& task : services_->TaskInfos(statuses, false)) {
        if (task) {
            tasks.push_back(std::move(task));
        }
    }
    return tasks;
}

bool LobbyTasksView::RowsOpen() const {
    const Engine::GameObject* rows = rowsRoot_.Get();
    return rows != nullptr && rows->ActiveSelf();
}

void LobbyTasksView::OpenRows() {
    if (Engine::GameObject* rows = rowsRoot_.Get()) {
        rows->SetActive(true);
        // With nothing on offer this closes the rows again at once, so RowsOpen can be false right
        // after OpenRows.
        RefreshRows();
    }
}

void LobbyTasksView::CloseRows() {
    if (Engine::GameObject* rows = rowsRoot_.Get()) {
        rows->SetActive(false);
    }
}

// In the three end states the press belongs to the controller; in the others it toggles the rows.
void LobbyTasksView::PressTasks() {
    switch (controller_->CurrentState()) {
    case Tillora::TaskStates::OutOfFarmTasks:
    case Tillora::TaskStates::OutOfFarmAndSeasonalTasks:
    case Tillora::TaskStates::FarmComplete:
        controller_->OnClick();
        return;
    default:
        break;
    }
    if (RowsOpen()) {
        CloseRows();
    } else {
        OpenRows();
    }
}

void LobbyTasksView::Buy(const Tillora::LobbyServices::TaskPtr& task) {
    // Closing only hides the container. The controllers in rows_ stay, so a task that belongs to
    // one of them is still there for the purchase. A null task closes the rows and buys nothing.
    CloseRows();
    if (task && services_->BuyWithShovels) {
        services_->BuyWithShovels(task, RowSender);
    }
}

// The row whose video plays is kept, with its goal's subscription, until the next video: the rows shown are made
// anew whenever their texts change (the video's own "Loading..."), and a video's reward counts on its row.
void LobbyTasksView::WatchFor(const std::shared_ptr<Tillora::TodoItemController>& row) {
    watching_ = row;
    // Subscribed before the click below, so that a goal reached during that call is heard too. The
    // assignment replaces the previous video's subscription.
    watchingGoal_ =
        row->RvGoalAchieved.Subscribe([this](const Tillora::LobbyServices::TaskPtr& task) { BuyWithVideos(task); });
    row->OnWatchButtonClick();
}

void LobbyTasksView::BuyWithVideos(const Tillora::LobbyServices::TaskPtr& task) {
    CloseRows();
    if (task && services_->BuyWithVideo) {
        services_->BuyWithVideo(task, RowSender);
    }
}

// Makes new controllers for the current offers and compares their texts, count and order with what
// is shown. If nothing differs the new controllers are thrown away and the old rows keep their
// buttons and subscriptions; otherwise everything is replaced.
void LobbyTasksView::RefreshRows() {
    Engine::GameObject* container = rowsRoot_.Get();
    if (container == nullptr) {
        return;
    }
    const auto offers = Offers();
    if (offers.empty()) {
        // There is no return here: the empty list goes on through the comparison below and clears
        // the rows left from earlier offers.
        CloseRows();
    }
    std::vector<std::shared_ptr<Tillora::TodoItemController>> rows;
    std::vector<Row> shown;
    for (const auto& task : offers) {
        auto row = std::make_shared<Tillora::TodoItemController>(services_);
        row->LoadTask(task, RowSender);
        shown.push_back({ShownName(*row), ShownName(*row) + "  " + row->PriceText()});
        rows.push_back(std::move(row));
    }
    if (shown == shownRows_) {
        return;
    }
    shownRows_ = std::move(shown);
    rows_ = std::move(rows);
    rowSubscriptions_.clear();
    // The loop ends only because DestroyImmediate takes the child out of the container at once; a
    // deferred destruction would leave the count unchanged.
    while (container->ChildCount() > 0) {
        Engine::Object::DestroyImmediate(container->GetChild(container->ChildCount() - 1));
    }
    const Engine::GameObject* rowTemplate = GetGameObject()->FindChild("RowTemplate");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Engine::GameObject* made = Engine::GameObject::Instantiate(*rowTemplate, container);
        made->SetName(shownRows_[i].name);
        made->SetActive(true);
        made->FindChild("Label")->GetComponent<Engine::UI::TextLabel>()->SetText(shownRows_[i].label);
        // The button's listener must not keep the controller alive: a click after the controller
        // has gone does nothing.
        const std::weak_ptr<Tillora::TodoItemController> weakRow = rows_[i];
        // A row priced in videos (its progress shown) plays one; the others buy in shovels.
        const bool video = rows_[i]->PriceText() != rows_[i]->CostText();
        made->GetComponent<Engine::UI::Button>()->OnClick().AddListener([this, weakRow, video] {
            if (const auto row = weakRow.lock()) {
                if (video) {
                    WatchFor(row);
                } else {
                    row->OnShovelButtonClick();
                }
            }
        });
        rowSubscriptions_.push_back(rows_[i]->ShovelsButtonClicked.Subscribe(
            [this](const Tillora::LobbyServices::TaskPtr& task) { Buy(task); }));
    }
}

void LobbyTasksView::Update() {
    if (!started_) {
        started_ = true;
        controller_->Start();
        controller_->OnEnable();
    }
    const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
    // Without a current runtime the controllers are still updated, with a step of zero.
    const float frame = runtime != nullptr ? runtime->DeltaTime() : 0.0f;
    controller_->Update(frame);
    for (const auto& row : rows_) {
        row->Update(frame);
    }
    if (Engine::UI::TextLabel* line = line_.Get()) {
        line->SetText(view_.Line());
    }
    if (Engine::UI::RectTransform* bar = bar_.Get()) {
        // Only the right anchor moves: a slider of 0.4 puts it at 0.4 of the parent's width, and
        // an inactive view puts it at 0. The vertical anchor is kept.
        bar->SetAnchorMax({view_.Active() ? view_.Slider() : 0.0f, bar->AnchorMax().y});
    }
    const bool farmScreen = services_->Mode() == Tillora::GameMode::Vistara;
    const bool offers = !Offers().empty();
    const Tillora::TaskStates state = controller_->CurrentState();
    const bool endState = state == Tillora::TaskStates::OutOfFarmTasks ||
                          state == Tillora::TaskStates::OutOfFarmAndSeasonalTasks ||
                          state == Tillora::TaskStates::FarmComplete;
    const bool elsewhere = tasksShownElsewhere_ && tasksShownElsewhere_();
    if (Engine::GameObject* button = tasksButton_.Get()) {
        // Offers alone are enough on the farm screen. At an end state without offers the button
        // shows only while the controller's view is active, since a press there goes to the
        // controller. Only the button's object is switched, so this Update keeps running and can
        // show it again.
        button->SetActive(farmScreen && !elsewhere && (offers || (endState && view_.Active())));
    }
    if (RowsOpen()) {
        RefreshRows();
    }
}

// Finds a row only while the rows are really on screen. Case is ignored for ASCII letters, and of
// two rows with the same name the first wins. The pointer is owned by rows_ and lasts only until
// the rows are next replaced.
const Tillora::TodoItemController* LobbyTasksView::RowNamed(const std::string& line) const {
    if (!GetGameObject()->ActiveInHierarchy() || !RowsOpen()) {
        return nullptr;
    }
    const std::string wanted = AsciiText::ToLower(line);
    for (const auto& row : rows_) {
        if (AsciiText::ToLower(ShownName(*row)) == wanted) {
            return row.get();
        }
    }
    return nullptr;
}

bool LobbyTasksView::TakesTextCommand(const std::string& line) const {
    return RowNamed(line) != nullptr;
}

// Looks the row up again instead of relying on an earlier TakesTextCommand, as the rows may have
// changed since. It goes straight to Buy, so a typed name buys in shovels even where a press would
// play a video.
bool LobbyTasksView::RunTextCommand(const std::string& line) {
    const Tillora::TodoItemController* row = RowNamed(line);
    if (row == nullptr) {
        return false;
    }
    Buy(row->CurrentTask());
    return true;
}

} // namespace Corvella::App
