/*
 * Builds a stack of six lines for the seasonal room and keeps their visibility and text in step
 * with the room. Build makes the objects and wires the presses, and with services it has
 * AttachControls hand some lines to separate controllers. Refresh then pulls the current state
 * from the source callbacks and writes it through SetLine, which finds its objects through the
 * cache in PartsOf. Whether hud_ is set decides how much Refresh drives itself and how much it
 * leaves to those controllers.
 */
#include "app/SeasonalRoomView.h"

#include "farm/scene/seasonal/EnterSeasonalRoomController.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/seasonal/SeasonRoomControlsHud.h"

#include "tasks/seasonal/SeasonalInfoButton.h"
#include "tasks/seasonal/SeasonalRoomReturnButton.h"
#include "tasks/seasonal/SeasonalRoomTaskButtonController.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Corvella::App {

namespace {

// Every line starts inactive with an empty label stretched over its whole area, so nothing shows
// until Refresh or a controller turns the line on.
nlohmann::json Line(const char* name, const std::array<float, 4>& color, bool button) {
    // json::array is spelled out because a brace list with a single element can otherwise be read
    // as that element itself.
    nlohmann::json components = nlohmann::json::array({{{"type", "Image"}, {"color", color}}});
    if (button) {
        components.push_back({{"type", "Button"}});
    }
    return {{"name", name},
            {"active", false},
            {"components", components},
            {"children",
             nlohmann::json::array(
                 {{{"name", "Label"},
                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                   {"components", nlohmann::json::array(
                                      {{{"type", "Label"}, {"text", ""}, {"fontSize", 26}, {"alignment", 4}}})}}})}};
}

} // namespace

// Defined here, where SeasonRoomControlsHud is a complete type, as destroying the unique_ptr in
// hud_ requires.
SeasonalRoomView::~SeasonalRoomView() = default;

SeasonalRoomView* SeasonalRoomView::Build(Engine::GameObject* parent, SeasonalRoomViewSource source,
                                          std::shared_ptr<const Tillora::SeasonalServices> services) {
    // The anchors run from 0.15 to 0.85 across and 0.62 to 0.84 in height, so the stack takes 70
    // by 22 percent of its parent. The child names are the keys that the presses, AttachControls
    // and Refresh look up, so renaming one means changing it there too.
    nlohmann::json layout = {
        {"name", "SeasonalRoom"},
        {"rect", {{"anchorMin", {0.15, 0.62}}, {"anchorMax", {0.85, 0.84}}, {"sizeDelta", {0, 0}}}},
        {"components", nlohmann::json::array({{{"type", "VerticalLayout"},
                                               {"spacing", 8},
                                               {"childControlWidth", true},
                                               {"childControlHeight", true},
                                               {"childForceExpandWidth", true},
                                               {"childForceExpandHeight", true}}})},
        {"children",
         nlohmann::json::array(
             {Line("Enter", {0.55f, 0.82f, 0.49f, 0.95f}, true), Line("Task", {0.85f, 0.62f, 0.2f, 0.95f}, true),
              Line("Hint", {0.95f, 0.85f, 0.3f, 0.95f}, true), Line("Back", {0.3f, 0.45f, 0.75f, 0.95f}, true),
              Line("Progress", {0.2f, 0.2f, 0.2f, 0.6f}, false), Line("Info", {0.6f, 0.5f, 0.85f, 0.95f}, true)})}};
    Engine::GameObject* root = Engine::UI::UILayoutLoader().Build(layout, parent);
    auto* view = root->AddComponent<SeasonalRoomView>();
    view->source_ = std::move(source);
    // The listeners capture this checked pointer rather than the raw view, and test it before they
    // touch source_.
    const Engine::ObjectPtr<SeasonalRoomView> held(view);
    // Works only for a line built with a Button, which leaves out "Progress".
    const auto press = [root](const char* name, std::function<void()> action) {
        root->FindChild(name)->GetComponent<Engine::UI::Button>()->OnClick().AddListener(std::move(action));
    };
    // The controller is asked for at each press, not stored, so one that appears or goes after
    // Build is handled; a null one makes the press do nothing.
    press("Enter", [held] {
        if (held && held->source_.Entry) {
            if (Tillora::EnterSeasonalRoomController* entry = held->source_.Entry()) {
                entry->OnClickEnterSeasonalRoom();
            }
        }
    });
    const auto buy = [held] {
        if (held && held->source_.Room) {
            if (Tillora::SeasonRoomController* room = held->source_.Room()) {
                room->OnHintTaskClicked();
            }
        }
    };
    press("Hint", buy);
    // With services, the Task and Back buttons are handed to the controls and get no listener
    // here. Without them, Task acts just as Hint does and Back calls the source directly.
    if (services) {
        view->AttachControls(std::move(services));
    } else {
        press("Task", buy);
        press("Back", [held] {
            if (held && held->source_.BackToFarm) {
                held->source_.BackToFarm();
            }
        });
    }
    // Must follow AttachControls, since Refresh picks its branch by whether hud_ exists.
    view->Refresh();
    return view;
}

// Needs non-null services and the finished layout, as it looks up the lines by name.
void SeasonalRoomView::AttachControls(std::shared_ptr<const Tillora::SeasonalServices> services) {
    Engine::GameObject* root = GetGameObject();
    Engine::GameObject* task = root->FindChild("Task");
    Engine::GameObject* info = root->FindChild("Info");
    const auto label = [](Engine::GameObject* line) {
        return line->FindChild("Label")->GetComponent<Engine::UI::TextLabel>();
    };
    // Set once here, because Refresh never writes this label.
    label(info)->SetText("Info");

    // The controls sit beside the lines (the lines are shown and hidden by the room and this view).
    Engine::GameObject* controls = Engine::GameObject::Create("SeasonalRoomControls", root->Parent());
    // Kept inactive while the components are added, so the object is turned on only once they all
    // have their parts and services.
    controls->SetActive(false);
    // The controller turns its view's object off out of a room: the view has an object of its own.
    auto* taskView =
        Engine::GameObject::Create("TaskButtonView", controls)->AddComponent<Tillora::SeasonalRoomTaskButtonView>();
    // The view's parent is the Task line itself, so the controller's showing and hiding acts on
    // that line, and Refresh reads the result back from its active state. The progress text is
    // likewise the Progress line's own label.
    taskView->_parent.Reset(task);
    taskView->_taskButton.Reset(task->GetComponent<Engine::UI::Button>());
    taskView->_progressText.Reset(label(root->FindChild("Progress")));
    auto* taskButton = controls->AddComponent<Tillora::SeasonalRoomTaskButtonController>();
    taskButton->_view.Reset(taskView);
    taskButton->SetServices(services);

    // The way back: the room turns its presses off while a bought task runs and back on after it.
    auto* returnButton = controls->AddComponent<Tillora::SeasonalRoomReturnButton>();
    returnButton->_seasonRoomReturnButton.Reset(root->FindChild("Back")->GetComponent<Engine::UI::Button>());
    returnButton->SetServices(services);

    // Starts hidden; Refresh only ever turns this line off, so showing it is left to the info
    // button.
    info->SetActive(false);
    // The button sits beside the lines too: its content (the line) is off on the farm and on while the room
    // is active, and a component on the line would turn it off again whenever the line is shown.
    auto* infoButton = controls->AddComponent<Tillora::SeasonalInfoButton>();
    infoButton->enabledModes = static_cast<std::int32_t>(Tillora::GameMode::SeasonRoom);
    infoButton->_seasonRoomInfoButton.Reset(info->GetComponent<Engine::UI::Button>());
    // The content is the line itself: off on the farm, on while the room is active.
    infoButton->_content.Reset(info);
    infoButton->SetServices(services);
    controls->SetActive(true);

    // The getters below hold object pointers and resolve them at each call, instead of keeping raw
    // component addresses.
    const Engine::ObjectPtr<Tillora::SeasonalRoomTaskButtonController> taskPtr(taskButton);
    const Engine::ObjectPtr<Tillora::SeasonalInfoButton> infoPtr(infoButton);
    Tillora::SeasonRoomHudControls hud;
    hud.TaskButton = [taskPtr]() -> Tillora::ISeasonalRoomTaskButton* { return taskPtr.Get(); };
    const Engine::ObjectPtr<Tillora::SeasonalRoomReturnButton> returnPtr(returnButton);
    hud.ReturnButton = [returnPtr]() -> Tillora::ISeasonalRoomReturnButton* { return returnPtr.Get(); };
    hud.InfoButton = [infoPtr]() -> Tillora::ISeasonalInfoButton* { return infoPtr.Get(); };
    // Copied only when set, so otherwise the default in hud stays in place.
    if (services->ShowHUD) {
        hud.ShowHUD = services->ShowHUD;
    }
    if (services->SetPlayButtonVisible) {
        hud.SetPlayButtonVisible = services->SetPlayButtonVisible;
    }
    hud_ = std::make_unique<Tillora::SeasonRoomControlsHud>(std::move(hud));
}

// Returns the cached objects of a line, or null if the name is not in lines_ or no such child
// exists.
SeasonalRoomView::LineParts* SeasonalRoomView::PartsOf(const char* name) {
    for (LineParts& parts : lines_) {
        if (std::string_view(parts.name) != name) {
            continue;
        }
        Engine::GameObject* line = parts.line.Get();
        // A lost line, or one moved to another parent, is looked up again together with its label,
        // so the two always belong to each other.
        if (line == nullptr || line->Parent() != GetGameObject()) {
            line = GetGameObject()->FindChild(name);
            parts.line.Reset(line);
            Engine::GameObject* label = line != nullptr ? line->FindChild("Label") : nullptr;
            parts.label.Reset(label != nullptr ? label->GetComponent<Engine::UI::TextLabel>() : nullptr);
        }
        // A line without a label still counts as found; SetLine then changes only its visibility.
        return line != nullptr ? &parts : nullptr;
    }
    return nullptr;
}

// Writes only what differs, so repeated refreshes with the same state leave the objects untouched.
void SeasonalRoomView::SetLine(const char* name, bool shown, const std::string& text) {
    LineParts* parts = PartsOf(name);
    Engine::GameObject* line = parts != nullptr ? parts->line.Get() : nullptr;
    if (!line) {
        return;
    }
    if (line->ActiveSelf() != shown) {
        line->SetActive(shown);
    }
    // The text is updated even while the line is hidden, so Enter's label is emptied when there is
    // no entry.
    if (Engine::UI::TextLabel* label = parts->label.Get(); label && label->Text() != text) {
        label->SetText(text);
    }
}

void SeasonalRoomView::Refresh() {
    Tillora::SeasonRoomController* room = source_.Room ? source_.Room() : nullptr;
    // The entry is asked for only when there is no room, so Enter and the room's lines are never
    // wanted together.
    Tillora::EnterSeasonalRoomController* entry = !room && source_.Entry ? source_.Entry() : nullptr;
    SetLine("Enter", entry != nullptr, entry ? entry->DisplayText() : std::string());
    // The nullptr operand makes the result a temporary, which the const reference keeps alive to
    // the end of the function. A task implies a room, so room is used below without a check
    // wherever task is set.
    const auto& task = room ? room->NextTaskToProceed() : nullptr;
    // A task described as "Plant" costing 3 shovels reads "Plant  3".
    const std::string offer = task ? task->description + "  " + std::to_string(room->NextTaskShovels()) : std::string();
    // Without controls this view drives the lines alone, including the progress text: value 2 of
    // maximum 5 reads "2/5".
    if (!hud_) {
        SetLine("Hint", task != nullptr, "Hint");
        SetLine("Task", task != nullptr, offer);
        SetLine("Back", room != nullptr, "Back to farm");
        SetLine("Progress", room != nullptr,
                room ? std::to_string(room->Progress().Value()) + "/" + std::to_string(room->Progress().MaxValue())
                     : std::string());
        return;
    }
    // The room drives its controls (the task button's parent and progress, the return button, the info
    // content); out of a room they are hidden.
    SetLine("Hint", task != nullptr && room->IsHintButtonShown(), "Hint");
    Engine::GameObject* taskLine = PartsOf("Task")->line.Get();
    // Passing the line's own active state lets Refresh hide it when no task is left, but never
    // show it against the controller's choice.
    SetLine("Task", task != nullptr && taskLine->ActiveSelf(), offer);
    SetLine("Back", room != nullptr, "Back to farm");
    // Only the visibility is set here; SetLine would overwrite the text of the label handed to the
    // task view.
    Engine::GameObject* progress = PartsOf("Progress")->line.Get();
    if (progress->ActiveSelf() != (room != nullptr)) {
        progress->SetActive(room != nullptr);
    }
    // Inside a room the info line is left as its controller has it.
    if (!room) {
        if (Engine::GameObject* info = GetGameObject()->FindChild("Info"); info->ActiveSelf()) {
            info->SetActive(false);
        }
    }
}

} // namespace Corvella::App
