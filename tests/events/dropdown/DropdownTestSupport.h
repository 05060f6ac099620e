#pragma once

// A feature dropdown on the UI stand-in: a header with its default element, a list of slots with the given ids
// (the first "Collections" one a collections view, a "LevelRush" one a level rush view), the main button, the
// arrow and the list's frame; and an element handle that records what its controller asks. The bodies are in
// DropdownTestSupport.cpp (test_events_dropdown_support).

#include "events/dropdown/WordGameFeatureDropdownView.h"
#include "events/dropdown/WordGameFeatureElement.h"
#include "events/dropdown/WordGameFeatureElementView.h"
#include "platform/ui/UITestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class Button;
class TextLabel;
} // namespace Corvella::Engine::UI

namespace Corvella::Tillora::Presentation::Testing {

class DropdownTest : public Engine::UI::Testing::UITest {
protected:
    // The dropdown is built inactive; Wake activates it (Awake reads the order, Start binds the buttons).
    WordGameFeatureDropdownView* Build(const std::vector<std::string>& ids,
                                       std::shared_ptr<WordGameFeatureDropdownServices> services = nullptr);
    void Wake();
    void RunFor(float seconds, float frame = 0.02f);
    // The slot's text label; "" without one.
    std::string TextOf(const std::string& id) const;
    std::vector<std::string> ChildOrder() const;
    Engine::GameObject* SlotObject(const std::string& id) const;

    Engine::GameObject* root = nullptr;
    Engine::GameObject* list = nullptr;
    WordGameFeatureDropdownView* dropdown = nullptr;
    WordGameFeatureElementView* header = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::GameObject* avatar = nullptr;
    Engine::GameObject* offline = nullptr;
    std::vector<WordGameFeatureElementView*> slots;
};

// Records every call of its controller; forwards nothing.
class RecordingElement final : public WordGameFeatureElement {
public:
    struct Shown {
        std::string value;
        bool animated = false;
        float delay = 0;
    };
    void SetVisibleElement(bool visible) override { this->visible = visible; }
    void SetFeatureOffline(bool offline) override { this->offline = offline; }
    void UpdateIconByURL(const std::string& url) override { icons.push_back(url); }
    void UpdateWordGameDropdownInstantly(const DropdownValue& value) override { shown.push_back({Text(value)}); }
    void UpdateWordGameDropdownAnimated(const DropdownValue& value, float delay) override {
        shown.push_back({Text(value), true, delay});
    }
    void FlyFeatureElementItem(const DropdownValue& data) override { flown.push_back(Text(data)); }
    void Click() { featureClick_.Raise(); }

    // "text", "3/5" for a progress, "+n" for a number.
    static std::string Text(const DropdownValue& value);

    std::optional<bool> visible;
    std::optional<bool> offline;
    std::vector<std::string> icons;
    std::vector<Shown> shown;
    std::vector<std::string> flown;
};

} // namespace Corvella::Tillora::Presentation::Testing
