/*
 * Shows the farm as text lines and as a row of location buttons. Build makes two sibling nodes:
 * "Lines", which carries the FarmView, and "Spots", which holds the buttons, so SetLocations
 * reaches the buttons through the parent. PresentText and PresentTextMark ask the source again at
 * each call and keep no copy of the farm's state. The two must stay in step: whatever can change a
 * line has to enter the mark too.
 */
#include "app/FarmView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

namespace {

// Has to equal the child's name in Build's layout; otherwise SetLocations finds no node and
// returns without making buttons.
constexpr const char* SpotsName = "Spots";

// A button with its label under `parent`.
void AddButton(Engine::GameObject* parent, const std::string& name, const std::string& label,
               std::function<void()> pressed) {
    const nlohmann::json button = {
        {"name", name},
        {"components",
         nlohmann::json::array({{{"type", "Image"}, {"color", {0.18, 0.36, 0.3, 0.9}}}, {{"type", "Button"}}})},
        {"children",
         nlohmann::json::array(
             {{{"name", "Label"},
               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
               {"components",
                nlohmann::json::array({{{"type", "Label"}, {"text", label}, {"fontSize", 26}, {"alignment", 4}}})}}})}};
    Engine::GameObject* made = Engine::UI::UILayoutLoader().Build(button, parent);
    made->GetComponent<Engine::UI::Button>()->OnClick().AddListener(std::move(pressed));
}

void ClearChildren(Engine::GameObject* parent) {
    // The count is read anew on each pass, so the loop ends only because DestroyImmediate removes
    // the child at once; a deferred destroy would leave it spinning.
    while (parent->ChildCount() > 0) {
        Engine::Object::DestroyImmediate(parent->GetChild(parent->ChildCount() - 1));
    }
}

} // namespace

// The location buttons lie in the band between the farm's sign and the lobby's top counters, clear of both.
FarmView* FarmView::Build(Engine::GameObject* parent) {
    const Engine::UI::UILayoutLoader loader;
    Engine::GameObject* root = loader.Build(nlohmann::json::parse(R"({
      "name": "FarmView",
      "rect": {"anchorMin": [0, 0.79], "anchorMax": [1, 0.85], "sizeDelta": [0, 0]},
      "children": [
        {"name": "Lines", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"name": "Spots", "rect": {"anchorMin": [0.05, 0.1], "anchorMax": [0.95, 0.9], "sizeDelta": [0, 0]},
         "components": [{"type": "HorizontalLayout", "spacing": 12, "childControlWidth": true,
                         "childControlHeight": true, "childForceExpandWidth": true, "childForceExpandHeight": true}]}
      ]})"),
                                            parent);
    return root->FindChild("Lines")->AddComponent<FarmView>();
}

void FarmView::SetLocations(const std::vector<Location>& locations, std::function<void(const std::string&)> picked) {
    // Stored before the lookup, so the handler changes even when no buttons can be made. Buttons
    // read it at press time, not when they are built.
    picked_ = std::move(picked);
    Engine::GameObject* spots = GetGameObject()->Parent() ? GetGameObject()->Parent()->FindChild(SpotsName) : nullptr;
    if (spots == nullptr) {
        return;
    }
    ClearChildren(spots);
    for (const Location& location : locations) {
        // The id is copied because the caller's list may be gone by the time of a press; the
        // object pointer is tested first in case the view was destroyed.
        AddButton(spots, location.id, location.name, [self = Engine::ObjectPtr<FarmView>(this), id = location.id] {
            if (self && self->picked_) {
                self->picked_(id);
            }
        });
    }
}

std::vector<std::string> FarmView::PresentText() const {
    std::vector<std::string> lines;
    if (!cameraOn_.empty()) {
        lines.push_back("Camera on: " + cameraOn_);
    }
    if (source_) {
        for (std::string& line : Tillora::FarmSceneLines(source_())) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Reads what FarmSceneLines reads, in its order, without making a line.
std::optional<std::uint64_t> FarmView::PresentTextMark() const {
    Engine::UI::TextMark mark;
    mark.Add(cameraOn_);
    if (!source_) {
        return mark.Value();
    }
    const Tillora::FarmSceneTextSource source = source_();
    for (const Tillora::LocationBehaviour* location : source.locations) {
        if (location == nullptr) {
            continue;
        }
        const std::string id = location->Id();
        mark.Add(id);
        mark.Add(source.displayName ? source.displayName(id) : std::string());
        std::uint64_t tasks = 0;
        for (const auto& task : location->TaskContainers()) {
            if (!task) {
                continue;
            }
            ++tasks;
            mark.Add(task->ID());
            // Without isTaskDone the state index decides: 0 counts as open, 1 or more as done.
            mark.Add(source.isTaskDone ? source.isTaskDone(task->ID()) : task->CurStateIndex() > 0);
            const Tillora::TaskItemAnimBehaviour* state = task->CurrentState();
            // Tells a task without a state from one whose label is empty.
            mark.Add(state != nullptr);
            if (state != nullptr) {
                mark.Add(state->Label());
            }
        }
        // Closes the location's run of tasks with its length; three containers of which one is
        // null add 2.
        mark.Add(tasks);
    }
    return mark.Value();
}

} // namespace Corvella::App
