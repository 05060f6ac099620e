/*
 * Runs the playtime tracker on a simulated engine whose frames last one second each, and judges it
 * by its own state and by the calls the SDK recorded. Start has to come first in a test, since it
 * builds the runtime, then the SDK, then the tracker. Play then feeds touches and time, and
 * Playtimes picks the tracker's events out of the SDK's calls. The touch state is static, so it
 * outlasts a fixture unless it is reset.
 */
#include "analytics/app/MistplayTracker.h"

#include "analytics/SingularInitializer.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/TouchInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Infrastructure::MistplayTracker;

class MistplayTrackerTest : public Engine::Testing::EngineTest {
protected:
    ~MistplayTrackerTest() override { Engine::UI::TouchInput::Reset(); }

    // A runtime of that platform with the SDK and the tracker, through the tracker's first frame.
    MistplayTracker& Start(Engine::RuntimePlatform platform) {
        // The old runtime is destroyed first. Assignment alone would construct the new one while
        // the old one was still alive.
        runtime.reset();
        auto options = Options();
        options.platform = platform;
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Analytics::SingularInitializer::Initialize(Analytics::SingularOptions{});
        auto* tracker = Engine::GameObject::Create("MistplayTracker")->AddComponent<MistplayTracker>();
        Frame(1.0f);
        return *tracker;
    }

    // Seconds of frames, each with a touch on the screen or without.
    void Play(int seconds, bool touching) {
        // Touches are set once, before the frames run. Passing false sets an empty list, which
        // also clears the touch an earlier Play left behind.
        Engine::UI::TouchInput::SetTouches(touching ? std::vector<Engine::UI::Touch>{Engine::UI::Touch{}}
                                                    : std::vector<Engine::UI::Touch>{});
        Frames(seconds, 1.0f);
    }

    std::vector<std::string> Playtimes() const {
        std::vector<std::string> events;
        for (const auto& call : Analytics::SingularInitializer::Sdk()->Calls()) {
            // Matched by prefix, because the session, version and time stamp share the same text.
            if (call.Text.starts_with("Playtime")) {
                events.push_back(call.Text);
            }
        }
        return events;
    }
};

TEST_F(MistplayTrackerTest, OnIosAnOptedInPlayerSendsPlaytimeEveryFiveMinutesOfActivePlay) {
    MistplayTracker& tracker = Start(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(tracker.Enabled());
    EXPECT_FALSE(tracker.ShouldTrack());
    // 400 seconds is more than the 300 second interval, so the silence comes from the missing
    // opt-in and not from too little play.
    Play(400, true);
    EXPECT_TRUE(Playtimes().empty()) << "not opted in";

    Attribution::AttributionSdkTesting::ResolveDeepLink(*Analytics::SingularInitializer::Sdk(),
                                                        "tillora://open?c=mistplay_install");
    EXPECT_TRUE(tracker.ShouldTrack());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MistplayTracker::PlayerPrefsKey), 1);

    // 290 and then 310 seconds bracket the interval. The 400 seconds played before the opt-in do
    // not count, or an event would already be due here.
    Play(290, true);
    EXPECT_TRUE(Playtimes().empty());
    Play(20, true);
    ASSERT_EQ(Playtimes().size(), 1u);
    const std::string event = Playtimes()[0];
    EXPECT_NE(event.find("Session=" + tracker.SessionId()), std::string::npos) << event;
    EXPECT_NE(event.find("EventVersion=2"), std::string::npos) << event;
    EXPECT_NE(event.find("TimeStamp="), std::string::npos) << event;

    // Without a touch the clock stops after 30 seconds, and a pause stops it at once.
    const float played = tracker.PlayTime();
    Play(100, false);
    EXPECT_FALSE(tracker.IsActive());
    // About 30 of the 100 idle seconds count. The bounds leave one frame of slack on either side.
    EXPECT_LE(tracker.PlayTime() - played, 31.0f);
    EXPECT_GE(tracker.PlayTime() - played, 29.0f);
    // One touch makes the player active again. The 10 seconds that follow are shorter than the
    // idle limit, so the pause alone can hold the clock still.
    Play(1, true);
    runtime->SetPause(true);
    const float paused = tracker.PlayTime();
    Play(10, false);
    EXPECT_EQ(tracker.PlayTime(), paused);

    // The next event comes 300 seconds of play after the first.
    runtime->SetPause(false);
    // Total play is now about 310 + 30 + 1 + 400 = 741 seconds, past the second event at 600 and
    // short of a third at 900.
    Play(400, true);
    EXPECT_EQ(Playtimes().size(), 2u);
}

TEST_F(MistplayTrackerTest, ElsewhereItDisablesItselfAndTakesNoLinks) {
    MistplayTracker& tracker = Start(Engine::RuntimePlatform::Android);
    EXPECT_FALSE(tracker.Enabled());
    Attribution::AttributionSdkTesting::ResolveDeepLink(*Analytics::SingularInitializer::Sdk(),
                                                        "tillora://open?c=mistplay_install");
    EXPECT_FALSE(tracker.ShouldTrack());
    // HasKey tells a key that was not written from one stored as 0.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MistplayTracker::PlayerPrefsKey));
}

} // namespace
} // namespace Corvella::Tillora::Testing
