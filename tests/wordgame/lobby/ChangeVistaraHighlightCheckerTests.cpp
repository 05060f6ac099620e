// The remembered highlight of the change-farm button across restarts.

#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Image.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

// Checks that the button's highlight, saved as a stored preference, is applied again by a button
// built after a restart. MakeButton() wires image, highlight and checker, and SaveButtonState()
// writes the value. Restart() replaces the whole runtime, so a test must build a new button after
// it and drop earlier object pointers.
class HighlightCheckerTest : public Engine::Testing::EngineTest {
protected:
    // The lobby's change-farm button with its checker; returns the button's image.
    Engine::UI::Image* MakeButton() {
        Engine::GameObject* go = Engine::GameObject::Create("change farm");
        // Stays inactive until the checker has its highlight, because waking is when the stored
        // state is applied.
        go->SetActive(false);
        auto* image = go->AddComponent<Engine::UI::Image>();
        auto* highlight = go->AddComponent<Highlightable>();
        highlight->_image.Reset(image);
        go->AddComponent<ChangeVistaraHighlightChecker>()->highlightable.Reset(highlight);
        go->SetActive(true);
        return image;
    }
    bool Highlighted(const Engine::UI::Image& image) const {
        // The name comes from a default Highlightable, so the test follows a change of that
        // default.
        return image.MaterialName() == Highlightable().highlightMaterialName;
    }
    void Restart() {
        // The old runtime is destroyed first, so two never exist at once, as they would with the
        // assignment alone.
        runtime.reset();
        runtime = std::make_unique<Engine::EngineRuntime>(Options());
    }
};

TEST_F(HighlightCheckerTest, AStoredHighlight_ComesBackAfterARestart) {
    Engine::UI::Image* first = MakeButton();
    EXPECT_FALSE(Highlighted(*first)) << "nothing stored yet";
    ChangeVistaraHighlightChecker::SaveButtonState(true);
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ChangeVistaraButtonIsHighlighted"), 1);
    Engine::UI::Image* button = MakeButton();
    EXPECT_TRUE(Highlighted(*button));

    // Acts on the latest checker's button without being given it.
    ChangeVistaraHighlightChecker::HighlightOff();
    EXPECT_FALSE(Highlighted(*button));
    ChangeVistaraHighlightChecker::SaveButtonState(false);
    Restart();
    EXPECT_FALSE(Highlighted(*MakeButton()));
}

TEST_F(HighlightCheckerTest, HighlightOff_BeforeAnyCheckerDoesNothing) {
    Restart(); // objects of earlier runs are gone
    EXPECT_EQ(ChangeVistaraHighlightChecker::HighlightedButton(), nullptr);
    ChangeVistaraHighlightChecker::HighlightOff();
    EXPECT_EQ(ChangeVistaraHighlightChecker::HighlightedButton(), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
