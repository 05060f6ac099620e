/*
 * Steps SkeletonAnimation by a fixed Frame and compares the updates on which track notices arrive,
 * the pose held and the mesh rebuild count with worked-out values. The skeleton data is parsed
 * from inline JSON, so the tests need no files of their own. Each scene is initialized first,
 * because its state and skeleton are used straight after. Update moves the tracks on, while
 * LateUpdate is what counts mesh rebuilds.
 */
#include "AnimationTestSupport.h"

#include "platform/animation/SkeletonAnimation.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Engine {
namespace {

using Testing::Frame;

std::shared_ptr<const SkeletonData> FarmObject() {
    return SkeletonData::FromJson(R"({"animations": {"idle": 0.5, "fix": 1.0}, "skins": ["default", "broken"]})",
                                  "barn");
}

// One row of the table. The frames are the numbers, counted from 1, of the updates during which
// Complete must be raised.
struct CompletionCase {
    const char* animation;
    bool loop;
    float timeScale;
    std::vector<int> frames;
};

class SkeletonCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(SkeletonCompletion, NoticeComesAtTheEndOfEveryLoopOnItsFrame) {
    const auto& c = GetParam();
    SkeletonAnimation scene(FarmObject());
    scene.Initialize();
    auto& state = *scene.AnimationState();
    state.SetTimeScale(c.timeScale);
    state.SetAnimation(0, c.animation, c.loop);
    std::vector<int> frames;
    int frame = 0;
    auto sub = state.Complete.Subscribe([&](const TrackEntry& e) {
        EXPECT_EQ(e.animation, c.animation);
        // This notice is not in the list yet, so its size plus one is the number of loops
        // finished, this one included.
        EXPECT_EQ(e.loopsCompleted, static_cast<std::int32_t>(frames.size()) + 1);
        frames.push_back(frame);
    });
    // The handler reads this same variable by reference, so the loop must not declare its own.
    // Counting from 1 makes the recorded number equal the updates done so far.
    for (frame = 1; frame <= 60; ++frame) {
        scene.Update(Frame);
    }
    EXPECT_EQ(frames, c.frames);
}

// Idle lasts 0.5 s and ends on frame 15, so a frame is 1/30 s. Time scale 2 brings the end of the
// 1 s clip from frame 30 to 15, and 0.5 stretches an idle loop to 30 frames.
INSTANTIATE_TEST_SUITE_P(Loops, SkeletonCompletion,
                         testing::Values(CompletionCase{"idle", true, 1, {15, 30, 45, 60}},
                                         CompletionCase{"fix", false, 1, {30}}, CompletionCase{"fix", false, 2, {15}},
                                         CompletionCase{"idle", true, 0.5f, {30, 60}}));

TEST(SkeletonTracks, OneShotHoldsItsLastPoseThenTheQueueGoesOn) {
    SkeletonAnimation scene(FarmObject(), "fix", false);
    scene.Initialize();
    auto& state = *scene.AnimationState();
    state.AddAnimation(0, "idle", true, 0.5f);
    std::vector<std::string> started;
    auto sub = state.Start.Subscribe([&](const TrackEntry& e) { started.push_back(e.animation); });
    // 40 frames are about 1.33 s: past the end of "fix" at 1 s, but short of the queued start at
    // 1.5 s. The five frames further down reach 45, which is 1.5 s.
    for (int i = 0; i < 40; ++i) {
        scene.Update(Frame);
    }
    EXPECT_EQ(scene.GetSkeleton()->PosedAnimation(), "fix");
    EXPECT_FLOAT_EQ(scene.GetSkeleton()->PosedTime(), 1.0f);
    EXPECT_TRUE(started.empty());
    for (int i = 0; i < 5; ++i) {
        scene.Update(Frame);
    }
    EXPECT_EQ(started, std::vector<std::string>{"idle"}); // 1 s + 0.5 s later
    // A second track plays beside the first.
    state.SetAnimation(1, "idle", false);
    EXPECT_EQ(state.GetCurrent(1)->animation, "idle");
    state.ClearTracks();
    // A step of zero lets no time pass between clearing the tracks and checking the pose.
    scene.Update(0);
    EXPECT_TRUE(scene.GetSkeleton()->InSetupPose());
    EXPECT_THROW(state.SetAnimation(0, "dance", true), ArgumentException);
}

TEST(SkeletonTracks, SkinAlphaAndMeshRebuildInterval) {
    SkeletonAnimation scene(FarmObject());
    scene.Initialize();
    Skeleton& skeleton = *scene.GetSkeleton();
    EXPECT_EQ(skeleton.Skin(), "default");
    skeleton.SetSkin("broken");
    EXPECT_THROW(skeleton.SetSkin("gold"), ArgumentException);
    EXPECT_EQ(skeleton.Skin(), "broken");
    skeleton.SetA(0.25f);
    EXPECT_FLOAT_EQ(skeleton.Color().a, 0.25f);

    // Over frames 0 to 9, interval 0 rebuilds each time and 2 every other time. Interval 1000
    // still gives one rebuild, because the first LateUpdate counts however long the interval is.
    for (const auto& [interval, expected] : std::vector<std::pair<int, int>>{{0, 10}, {2, 5}, {1000, 1}}) {
        SkeletonAnimation s(FarmObject());
        s.Initialize();
        s.SetMeshRebuildInterval(interval);
        for (int frame = 0; frame < 10; ++frame) {
            s.LateUpdate(frame);
        }
        EXPECT_EQ(s.MeshRebuildCount(), expected) << interval;
    }
    scene.SetLateUpdateEnabled(false);
    scene.LateUpdate(0);
    EXPECT_EQ(scene.MeshRebuildCount(), 0);
}

TEST(SkeletonDataFile, BadContentFailsWithAClearError) {
    // In order: a root that is no object, cut-off text, animations as a list, a negative length, a
    // length given as text, and a skin that is no string.
    for (const char* json : {"[]", "{", R"({"animations": []})", R"({"animations": {"a": -1}})",
                             R"({"animations": {"a": "long"}})", R"({"skins": [3]})"}) {
        EXPECT_THROW(SkeletonData::FromJson(json, "bad"), InvalidDataException) << json;
    }
    // An empty object is valid, and the skin list then falls back to "default".
    const auto data = SkeletonData::FromJson("{}", "empty");
    EXPECT_EQ(data->Skins(), std::vector<std::string>{"default"});
    EXPECT_THROW(SkeletonData::Load("/nonexistent/skeleton.json"), IOException);
}

} // namespace
} // namespace Corvella::Engine
