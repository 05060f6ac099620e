/*
 * Gives the farm popup tests a fixture that opens shipped layouts through the popup manager, and a
 * queue that keeps what is added to it. Tests fill the `farm` and `choices` members, which the
 * layouts read through lambdas. Open then registers a template, shows the popup and returns it,
 * and the small static helpers click its buttons and read its parts, coping with references that
 * are empty.
 */
#pragma once

// The farm popups through the popup manager with the game's layouts, their services pointing at the fixture's
// members, and a queue that records what placement listeners and actions add to it.

#include "farm/popups/FarmPopupsLayouts.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "placements/IUiActionQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

// Keeps actions without running them. Removing and clearing do nothing, so a test can still
// inspect every action that was added.
class RecordingQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t priority) override {
        // Both lists grow together: priorities[i] belongs to added[i].
        added.push_back(std::move(action));
        priorities.push_back(priority);
    }
    void Add(const std::vector<UiActionPtr>& actions) override {
        for (const auto& action : actions) {
            Add(action, 0);
        }
    }
    void AddFirst(UiActionPtr action) override { first.push_back(std::move(action)); }
    void Remove(const ActionType&) override {}
    // False even for a queued action, so code that checks before adding will add it again.
    bool Contains(const ActionType&) const override { return false; }
    // Counts the actions put first as well, while ToArray() leaves them out.
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size() + first.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    void Clear() override {}
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return added; }

    std::vector<UiActionPtr> added;
    std::vector<std::int32_t> priorities;
    std::vector<UiActionPtr> first;
};

class FarmPopupTest : public Popups::Testing::PopupTest {
protected:
    FarmPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        Popups::PopupLayouts::Register<Popups::Testing::JournalPopup>(*loader, "JournalPopup");
        // Each lambda returns the member's present value, so a test may change the services after
        // the fixture is built.
        FarmPopupsLayouts::Register(
            *loader, [this] { return farm; }, [this] { return choices; });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::message, "generic_message_popup.json");
    }
    // The popups' services call back into the fixture's members: the scene goes first.
    ~FarmPopupTest() override { ReleaseScene(); }

    // Shows the popup of a shipped layout and answers it once it shows.
    template <typename T> T* Open(Popups::PopupID id, const std::string& file, Popups::PopupDataPtr inData = nullptr) {
        ShippedTemplate(id, file);
        EXPECT_TRUE(manager->Show(id, std::move(inData), Closed()));
        // One very short frame is enough to bring the popup up while its timed progress has hardly
        // moved.
        Frame(0.001f);
        auto* popup = dynamic_cast<T*>(manager->GetPopupByIdIfLoaded(id));
        // A function that returns a value cannot use ASSERT, so a popup of another type is
        // reported here and null is returned.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static void Click(const Engine::ObjectPtr<Engine::UI::Button>& button) {
        ASSERT_TRUE(button);
        button->OnClick().Invoke();
    }
    static std::string TextOf(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
        return label ? label->Text() : std::string("<none>");
    }
    template <typename T> static bool Shown(const Engine::ObjectPtr<T>& part) {
        // Looks at the object's own flag only; a hidden parent does not change the answer.
        return part && part->GetGameObject()->ActiveSelf();
    }
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& go) { return go && go->ActiveSelf(); }
    // The analytics events' text forms whose name starts with `prefix`.
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& text : analytics->recorded.EventTexts()) {
            // Searching backwards from position 0 can match only at the start of the text.
            if (text.rfind(prefix, 0) == 0) {
                found.push_back(text);
            }
        }
        return found;
    }

    FarmPopupsServices farm;
    std::shared_ptr<const ChoicesPopupServices> choices;
};

} // namespace Corvella::Tillora::Testing
