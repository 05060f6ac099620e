#include "ui/widgets/WidgetLayouts.h"

#include "platform/ui/LayoutReaders.h"
#include "ui/widgets/BaseLobbyButtonController.h"
#include "ui/widgets/LabelStoreColor.h"
#include "ui/widgets/Set2ColorImage.h"
#include "ui/widgets/SoundButtonBehaviour.h"
#include "ui/widgets/WordHintAnimation.h"

namespace Corvella::Widgets {

using Engine::GameObject;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

void WidgetLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("Set2ColorImage", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<Set2ColorImage>();
        const std::string what = go.Name() + ".Set2ColorImage";
        IfColor(c, "clickedColor", what, [&](Engine::Color color) { widget->clickedColor = color; });
        IfColor(c, "normalColor", what, [&](Engine::Color color) { widget->normalColor = color; });
        Ref<Engine::UI::Image>(go, c, "image", what, later, [widget](Engine::UI::Image* image) { widget->image.Reset(image); });
    });
    loader.RegisterComponent("LabelStoreColor", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<LabelStoreColor>();
        const std::string what = go.Name() + ".LabelStoreColor";
        IfColor(c, "storedColor", what, [&](Engine::Color color) { widget->storedColor = Engine::Color32::From(color); });
        Ref<Engine::UI::TextLabel>(go, c, "label", what, later,
                                   [widget](Engine::UI::TextLabel* label) { widget->label.Reset(label); });
    });
    loader.RegisterComponent("WordHintAnimation", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<WordHintAnimation>();
        const std::string what = go.Name() + ".WordHintAnimation";
        Ref<Engine::UI::TextLabel>(go, c, "text", what, later,
                                   [widget](Engine::UI::TextLabel* label) { widget->text.Reset(label); });
        IfColor(c, "color", what, [&](Engine::Color color) { widget->color = color; });
        IfNumber(c, "delay", what, [&](float f) { widget->delay = f; });
        IfNumber(c, "duration", what, [&](float f) { widget->duration = f; });
    });
    loader.RegisterComponent("SoundButtonBehaviour", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<SoundButtonBehaviour>();
        const std::string what = go.Name() + ".SoundButtonBehaviour";
        Ref<Effects::UIButtonSwitcher>(go, c, "soundSwitcher", what, later,
                                       [widget](Effects::UIButtonSwitcher* s) { widget->soundSwitcher.Reset(s); });
    });
    loader.RegisterComponent("BaseLobbyButtonController",
                             [](GameObject& go, const json&, const Later&) { go.AddComponent<BaseLobbyButtonController>(); });
}

} // namespace Corvella::Widgets
