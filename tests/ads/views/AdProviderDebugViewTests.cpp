// The provider debug view on the immediate GUI's recorded pass: the stacked toggles, the console's header and
// unit rows with their texts and colours, presenting a format at "DebugConsole", and closing.

#include "ads/core/AdsCoreSupport.h"

#include "ads/views/AdProviderDebugView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Ads::Testing {
namespace {

using Engine::UI::GuiCommand;
using Engine::UI::GuiCommandKind;

// Draws the views through recorded GUI passes, so the tests assert on lists of commands and press
// buttons by their keys. A press is handed to the GUI first and shows its effect in the pass that
// follows, which is why a Pass comes after each Press.
class AdProviderDebugViewTest : public Engine::UI::Testing::UITest {
protected:
    AdProviderDebugView* MakeView(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* view = go->AddComponent<AdProviderDebugView>();
        view->Initialize(provider);
        return view;
    }
    const std::vector<GuiCommand>& Pass() {
        ui->Gui().RunPass();
        return ui->Gui().Commands();
    }
    // The pointers lead into the vector given, so they hold while that vector is unchanged. Called
    // on Pass() directly, they point into the GUI's own list and are to be used before the next
    // pass.
    static std::vector<const GuiCommand*> OfKind(const std::vector<GuiCommand>& commands, GuiCommandKind kind) {
        std::vector<const GuiCommand*> out;
        for (const auto& command : commands) {
            if (command.Kind == kind) {
                out.push_back(&command);
            }
        }
        return out;
    }

    std::shared_ptr<FakeAdProvider> provider = std::make_shared<FakeAdProvider>();
};

TEST_F(AdProviderDebugViewTest, TwoViewsStackTheirTogglesAndAViewWithoutProviderDrawsNothing) {
    // Without Initialize the view has no provider, and it must add no command at all, not even its
    // toggle.
    Engine::GameObject::Create("Empty")->AddComponent<AdProviderDebugView>();
    EXPECT_TRUE(Pass().empty());

    AdProviderDebugView* first = MakeView("First");
    AdProviderDebugView* second = MakeView("Second");
    ASSERT_EQ(second->Id(), first->Id() + 1);
    const auto buttons = OfKind(Pass(), GuiCommandKind::Button);
    ASSERT_EQ(buttons.size(), 2u);
    // The side comes to 70, so with the gap of 10 the second toggle starts 80 below the first.
    const float side = 1000 * 0.07f;
    for (const auto* button : buttons) {
        EXPECT_EQ(button->Text, "D");
        EXPECT_FLOAT_EQ(button->Area.width, side);
        EXPECT_FLOAT_EQ(button->Area.x, 0);
    }
    EXPECT_FLOAT_EQ(buttons[1]->Area.y - buttons[0]->Area.y, side + 10);

    ASSERT_TRUE(ui->Gui().Press(buttons[0]->Key));
    Pass();
    EXPECT_TRUE(first->IsVisible());
    const auto windows = OfKind(Pass(), GuiCommandKind::BeginWindow);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Text, "AppLovin v12.6.0");
    // The window's id is the view's id plus 100; as the two views have different ids, their
    // windows differ too, and a test can pick out one view's commands by this number.
    EXPECT_EQ(windows[0]->WindowId, first->Id() + 100);
    EXPECT_TRUE(windows[0]->Draggable);
    EXPECT_FLOAT_EQ(windows[0]->Area.width, 600);
    EXPECT_FLOAT_EQ(windows[0]->Area.x, 1000 - 600 - 20);
    EXPECT_FLOAT_EQ(windows[0]->Area.y, 20);
}

TEST_F(AdProviderDebugViewTest, TheConsoleHasAHeaderPerFormatAndRowsByState) {
    auto video0 = FakeAdUnit::RewardedVideo("video-0", 0);
    auto video1 = FakeAdUnit::RewardedVideo("video-1", 1);
    auto banner = FakeAdUnit::Banner("banner-0", 0);
    // A loaded unit shows a value in place of its state: 0.0123 is printed as 12.30000000, a
    // thousand times as much with eight decimals, and the ad source goes into brackets after the
    // tag.
    video0->Load(0.0123)->SetAdSource("House");
    video1->loadState = AdLoadStates::RetryLimitReached;
    banner->loadState = AdLoadStates::Loading;
    provider->units = {video0, video1, banner};
    AdProviderDebugView* view = MakeView("View");
    view->Present();
    // Taken as a copy, so the rows, colours and header pointers below do not depend on what later
    // passes record.
    const std::vector<GuiCommand> commands = Pass();

    std::vector<std::string> rows;
    std::string row;
    for (const auto& command : commands) {
        if (command.WindowId != view->Id() + 100) {
            continue;
        }
        // Rebuilds a row as text: BeginRow empties the string, labels and buttons are joined with
        // a bar, and EndRow stores it, so text drawn outside a row is dropped.
        if (command.Kind == GuiCommandKind::BeginRow) {
            row.clear();
        } else if (command.Kind == GuiCommandKind::Label || command.Kind == GuiCommandKind::Button) {
            row += (row.empty() ? "" : " | ") + command.Text;
        } else if (command.Kind == GuiCommandKind::EndRow) {
            rows.push_back(row);
        }
    }
    EXPECT_THAT(rows,
                ::testing::ElementsAre("RewardedVideo", video0->Tag() + " (House) | 12.30000000",
                                       video1->Tag() + " | RetryLimitReached", "Banner", banner->Tag() + " | Loading"));

    const auto colourOf = [&](const std::string& text) {
        for (const auto& command : commands) {
            if (command.Text == text) {
                return command.Content;
            }
        }
        return Engine::Color::Clear();
    };
    EXPECT_EQ(colourOf("12.30000000"), AdProviderDebugView::LoadedColor);
    EXPECT_EQ(colourOf("RetryLimitReached"), AdProviderDebugView::StoppedColor);
    EXPECT_EQ(colourOf("Loading"), AdProviderDebugView::LoadingColor);
    // StatusOf reads the unit's present state, so this check needs no new pass.
    video1->loadState = AdLoadStates::Queued;
    EXPECT_EQ(view->StatusOf(*video1).Text, "Queued");
    EXPECT_EQ(view->StatusOf(*video1).Colour, AdProviderDebugView::QueuedColor);

    // The format's header presents its first unit at "DebugConsole", in full screen.
    const auto headers = OfKind(commands, GuiCommandKind::Button);
    const auto header = std::find_if(headers.begin(), headers.end(),
                                     [](const GuiCommand* command) { return command->Text == "RewardedVideo"; });
    // Ends the test if the header is missing, since the lines below dereference the iterator.
    ASSERT_NE(header, headers.end());
    EXPECT_EQ((*header)->Background, AdProviderDebugView::HeaderColor);
    ASSERT_TRUE(ui->Gui().Press((*header)->Key));
    Pass();
    ASSERT_EQ(video0->presentCalls.size(), 1u);
    EXPECT_EQ(video0->presentCalls[0].Placement.Id(), "DebugConsole");
    EXPECT_TRUE(video0->presentCalls[0].Placement.IsFullscreen());

    ASSERT_TRUE(ui->Gui().Press(std::to_string(view->Id() + 100) + "/Close"));
    Pass();
    EXPECT_FALSE(view->IsVisible());
}

} // namespace
} // namespace Corvella::Ads::Testing
