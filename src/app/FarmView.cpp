#include "app/FarmView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

namespace {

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
    while (parent->ChildCount() > 0) {
        Engine::Object::DestroyImmediate(parent->GetChild(parent->ChildCount() - 1));
    }
}

} // namespace

FarmView* FarmView::Build(Engine::GameObject* parent) {
    const Engine::UI::UILayoutLoader loader;
    Engine::GameObject* root = loader.Build(nlohmann::json::parse(R"({
      "name": "FarmView",
      "rect": {"anchorMin": [0, 0.86], "anchorMax": [1, 0.98], "sizeDelta": [0, 0]},
      "children": [
        {"name": "Lines", "rect": {"anchorMin": [0, 0.4], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"name": "Spots", "rect": {"anchorMin": [0.05, 0], "anchorMax": [0.95, 0.35], "sizeDelta": [0, 0]},
         "components": [{"type": "HorizontalLayout", "spacing": 12, "childControlWidth": true,
                         "childControlHeight": true, "childForceExpandWidth": true, "childForceExpandHeight": true}]}
      ]})"),
                                            parent);
    return root->FindChild("Lines")->AddComponent<FarmView>();
}

void FarmView::SetLocations(const std::vector<Location>& locations, std::function<void(const std::string&)> picked) {
    picked_ = std::move(picked);
    Engine::GameObject* spots = GetGameObject()->Parent() ? GetGameObject()->Parent()->FindChild(SpotsName) : nullptr;
    if (spots == nullptr) {
        return;
    }
    ClearChildren(spots);
    for (const Location& location : locations) {
        AddButton(spots, location.id, location.name, [self = Engine::ObjectPtr<FarmView>(this), id = location.id] {
            if (self && self->picked_) {
                self->picked_(id);
            }
        });
    }
}

DownloadPopupView* DownloadPopupView::Build(Engine::GameObject* parent) {
    const Engine::UI::UILayoutLoader loader;
    Engine::GameObject* root = loader.Build(nlohmann::json::parse(R"({
      "name": "DownloadPopup", "active": false,
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 400},
                     {"type": "Image", "color": [0, 0, 0, 0.7]}],
      "children": [
        {"name": "Title", "rect": {"anchorMin": [0, 0.52], "anchorMax": [1, 0.6], "sizeDelta": [0, 0]},
         "components": [{"type": "Label", "text": "Downloading", "fontSize": 48, "alignment": 4}]},
        {"name": "Progress", "rect": {"anchorMin": [0, 0.44], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
         "components": [{"type": "Label", "text": "0%", "fontSize": 40, "alignment": 4}]}
      ]})"),
                                            parent);
    return root->AddComponent<DownloadPopupView>();
}

void DownloadPopupView::Open() {
    Report(0);
    GetGameObject()->SetActive(true);
}

bool DownloadPopupView::IsOpen() const {
    return GetGameObject()->ActiveSelf();
}

void DownloadPopupView::Report(float progress) {
    if (auto* label = GetGameObject()->FindChild("Progress")->GetComponent<Engine::UI::TextLabel>()) {
        const float clamped = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
        label->SetText(std::to_string(static_cast<int>(clamped * 100)) + "%");
    }
}

void DownloadPopupView::HideCancelled() {
    GetGameObject()->SetActive(false);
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

} // namespace Corvella::App
