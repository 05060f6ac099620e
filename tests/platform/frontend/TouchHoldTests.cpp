#include "platform/frontend/TouchHold.h"
#include "platform/ui/TouchInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Engine::Frontend {
namespace {

using UI::TouchInput;
using UI::TouchPhase;

// The touch phases a hold writes over frames of the given lengths ("-" for a frame without a finger).
std::string Phases(TouchHold& hold, const std::vector<float>& frames) {
    std::string phases;
    for (const float delta : frames) {
        hold.WriteFrame(delta);
        const auto& touches = TouchInput::Touches();
        if (!phases.empty()) {
            phases += ' ';
        }
        if (touches.empty()) {
            phases += '-';
            continue;
        }
        EXPECT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches.front().position, (Vector2{30, 40}));
        switch (touches.front().phase) {
        case TouchPhase::Began:
            phases += 'B';
            break;
        case TouchPhase::Stationary:
            phases += 'S';
            break;
        case TouchPhase::Ended:
            phases += 'E';
            break;
        default:
            phases += '?';
            break;
        }
    }
    return phases;
}

class TouchHoldTest : public ::testing::Test {
protected:
    ~TouchHoldTest() override { TouchInput::Reset(); }
};

TEST_F(TouchHoldTest, HoldsForItsFrameTimeAndThroughTheFrameThatCompletesItThenLifts) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        const char* phases;
    };
    const Case cases[] = {
        // A second in frames of a quarter: four held frames after the press, the fourth completing it.
        {"even frames", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, "B S S S S E -"},
        // One frame outlasts the whole hold: it is still a held frame, and the lift comes in the next.
        {"one long frame", {0.25f, 1.5f, 0.25f, 0.25f}, "B S E -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchHold hold;
        hold.Start({30, 40}, 1.0f);
        EXPECT_TRUE(hold.Active());
        EXPECT_EQ(Phases(hold, c.frames), c.phases);
        EXPECT_FALSE(hold.Active());
    }
}

TEST_F(TouchHoldTest, WritesNothingWhileNoHoldRuns) {
    TouchInput::SetTouches({{7, {1, 2}, TouchPhase::Moved}});
    TouchHold hold;
    hold.WriteFrame(0.1f);
    ASSERT_EQ(TouchInput::Touches().size(), 1u);
    EXPECT_EQ(TouchInput::Touches().front().fingerId, 7);
}

} // namespace
} // namespace Corvella::Engine::Frontend
