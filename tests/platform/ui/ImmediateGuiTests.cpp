// The immediate GUI's pass: drawers in order, presses answered once by the next pass, keys of equal buttons
// kept apart, a raising drawer logged while the others draw, a covered pass, and a moved window.

#include "platform/ui/ImmediateGui.h"

#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Corvella::Engine::UI::Testing {
namespace {

// Lets a test write a drawer as a lambda. The GUI is given its address, so a drawer must outlive
// every pass that runs while it is registered.
class LambdaDrawer final : public IGuiDrawer {
public:
    explicit LambdaDrawer(std::function<void(ImmediateGui&)> draw) : draw_(std::move(draw)) {}
    void OnGui(ImmediateGui& gui) override { draw_(gui); }

private:
    std::function<void(ImmediateGui&)> draw_;
};

class ImmediateGuiTest : public Engine::Testing::EngineTest {
protected:
    ImmediateGui gui;
};

TEST_F(ImmediateGuiTest, APressIsAnsweredOnceByTheNextPassAndEqualButtonsHaveTheirOwnKeys) {
    std::vector<bool> pressed;
    // Passed into the window and assigned from its result in each pass, so a move made from
    // outside reaches the drawer's own copy with the next pass.
    Rect where{0, 0, 100, 40};
    LambdaDrawer drawer([&](ImmediateGui& g) {
        pressed.push_back(g.Button({10, 10, 60, 60}, "D"));
        where = g.Window(7, where, "Console", [&](ImmediateGui& in) {
            in.BeginRow();
            in.Label("Default");
            in.FlexibleSpace();
            in.EndRow();
            pressed.push_back(in.Button("Show"));
            pressed.push_back(in.Button("Show"));
            in.DragWindow();
        });
    });
    gui.AddDrawer(&drawer);
    gui.AddDrawer(&drawer);
    gui.RunPass();
    ASSERT_EQ(pressed.size(), 3u) << "a drawer added twice draws once";

    std::vector<std::string> keys;
    for (const auto& command : gui.Commands()) {
        if (command.Kind == GuiCommandKind::Button) {
            keys.push_back(command.Key);
        }
    }
    // A key is the window id and the button text, with -1 outside any window. A repeated key gets
    // a counter, so the second "Show" in window 7 ends in "#1".
    EXPECT_THAT(keys, ::testing::ElementsAre("-1/D", "7/Show", "7/Show#1"));
    EXPECT_FALSE(gui.Press("7/Nothing"));
    // Press only notes the key and tells whether such a button exists; the drawer learns of it
    // when the next pass calls Button again.
    ASSERT_TRUE(gui.Press("7/Show#1"));
    pressed.clear();
    gui.RunPass();
    EXPECT_THAT(pressed, ::testing::ElementsAre(false, false, true));
    pressed.clear();
    gui.RunPass();
    EXPECT_THAT(pressed, ::testing::ElementsAre(false, false, false)) << "spent";

    gui.MoveWindow(7, {300, 200});
    gui.RunPass();
    EXPECT_FLOAT_EQ(where.x, 300);
    EXPECT_FLOAT_EQ(where.y, 200);
    // Command 0 is the button outside the window. DragWindow is called last in the window's body,
    // yet its mark has to appear on this earlier command.
    EXPECT_TRUE(gui.Commands()[1].Draggable);
}

TEST_F(ImmediateGuiTest, ARaisingDrawerIsLoggedACoveredPassDrawsNothingAndTheVersionFollowsChanges) {
    LambdaDrawer raising([](ImmediateGui& g) {
        g.Label("before");
        throw std::runtime_error("broken drawer");
    });
    LambdaDrawer plain([](ImmediateGui& g) { g.Label("plain"); });
    gui.AddDrawer(&raising);
    gui.AddDrawer(&plain);
    gui.RunPass();
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
    // What a drawer drew before it threw stays in the pass: "before" is command 0 and "plain"
    // command 1.
    ASSERT_EQ(gui.Commands().size(), 2u);
    EXPECT_EQ(gui.Commands()[1].Text, "plain");

    const auto version = gui.Version();
    gui.RemoveDrawer(&raising);
    gui.RunPass();
    // The version rises by one when a pass yields other commands than the pass before.
    EXPECT_EQ(gui.Version(), version + 1);
    gui.RunPass();
    EXPECT_EQ(gui.Version(), version + 1) << "the same pass again";
    gui.SetCovered(true);
    gui.RunPass();
    // The drawer is still registered, so the empty list comes from the cover alone, which also
    // clears what the last pass drew.
    EXPECT_TRUE(gui.Commands().empty());
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
