#include "app/SeasonalRoomView.h"

#include "farm/scene/seasonal/EnterSeasonalRoomController.h"
#include "farm/scene/seasonal/SeasonRoomController.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

namespace {

nlohmann::json Line(const char* name, const std::array<float, 4>& color, bool button) {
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

SeasonalRoomView* SeasonalRoomView::Build(Engine::GameObject* parent, SeasonalRoomViewSource source) {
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
              Line("Progress", {0.2f, 0.2f, 0.2f, 0.6f}, false)})}};
    Engine::GameObject* root = Engine::UI::UILayoutLoader().Build(layout, parent);
    auto* view = root->AddComponent<SeasonalRoomView>();
    view->source_ = std::move(source);
    const Engine::ObjectPtr<SeasonalRoomView> held(view);
    const auto press = [root](const char* name, std::function<void()> action) {
        root->FindChild(name)->GetComponent<Engine::UI::Button>()->OnClick().AddListener(std::move(action));
    };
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
    press("Task", buy);
    press("Hint", buy);
    press("Back", [held] {
        if (held && held->source_.BackToFarm) {
            held->source_.BackToFarm();
        }
    });
    view->Refresh();
    return view;
}

void SeasonalRoomView::SetLine(const char* name, bool shown, const std::string& text) {
    Engine::GameObject* line = GetGameObject()->FindChild(name);
    if (!line) {
        return;
    }
    if (line->ActiveSelf() != shown) {
        line->SetActive(shown);
    }
    if (auto* label = line->FindChild("Label")->GetComponent<Engine::UI::TextLabel>(); label && label->Text() != text) {
        label->SetText(text);
    }
}

void SeasonalRoomView::Refresh() {
    Tillora::SeasonRoomController* room = source_.Room ? source_.Room() : nullptr;
    Tillora::EnterSeasonalRoomController* entry = !room && source_.Entry ? source_.Entry() : nullptr;
    SetLine("Enter", entry != nullptr, entry ? entry->DisplayText() : std::string());
    const auto& task = room ? room->NextTaskToProceed() : nullptr;
    SetLine("Task", task != nullptr,
            task ? task->description + "  " + std::to_string(room->NextTaskShovels()) : std::string());
    SetLine("Hint", task != nullptr, "Hint");
    SetLine("Back", room != nullptr, "Back to farm");
    SetLine("Progress", room != nullptr,
            room ? std::to_string(room->Progress().Value()) + "/" + std::to_string(room->Progress().MaxValue())
                 : std::string());
}

} // namespace Corvella::App
