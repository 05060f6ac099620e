/*
 * Runs the animation components inside a whole engine runtime, where RunFrame supplies the time,
 * the late updates and the camera checks that the plain classes get by hand. The tests follow one
 * object through waking, copying, frames and visibility changes, and read the results from the
 * skeleton, renderer or animator behind the component. The time scale of the runtime decides how
 * much of a frame reaches a component. Visibility depends on the object's position and on an
 * enabled camera.
 */
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/engine/EngineRuntimeFixture.h"

#include <vector>

namespace Corvella::Engine {
namespace {

using AnimationComponentsTest = Testing::EngineRuntimeFixture;

TEST_F(AnimationComponentsTest, SkeletonLoopsOnGameTimeWithANoticePerLoopAndRebuildsByInterval) {
    auto data = SkeletonData::FromJson(R"({"animations": {"idle": 0.5}})", "hen");
    GameObject* hen = GameObject::Create("hen");
    auto* component = hen->AddComponent<SkeletonAnimationComponent>(data, "idle", true);
    SkeletonAnimation& skeleton = component->Skeleton();
    ASSERT_TRUE(skeleton.Valid()); // initialized when it woke
    skeleton.SetMeshRebuildInterval(2);
    std::vector<std::int64_t> frames;
    auto sub = skeleton.AnimationState()->Complete.Subscribe(
        [&](const TrackEntry&) { frames.push_back(runtime->FrameCount()); });
    for (int i = 0; i < 30; ++i) {
        runtime->RunFrame(0.05f);
    }
    // 30 frames of 0.05 s make 1.5 s, which is three loops of 0.5 s. The gaps between notices are
    // compared, so the result does not depend on the runtime's frame count when the loop began.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 10); // 0.5 s of 0.05 s frames
    EXPECT_EQ(frames[2] - frames[1], 10);
    // One rebuild in two frames: 30 / 2 = 15.
    EXPECT_EQ(skeleton.MeshRebuildCount(), 15);
    // At scale 0 the frame still runs but adds no game time, so the loop cannot go on and no
    // fourth notice may come.
    runtime->SetTimeScale(0);
    runtime->RunFrame(0.05f);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(AnimationComponentsTest, ASkeletonIsDrawnByTheMeshRendererOfItsObject) {
    auto data = SkeletonData::FromJson(R"({"animations": {"idle": 0.5}})", "hen");
    GameObject* hen = GameObject::Create("hen");
    auto* component = hen->AddComponent<SkeletonAnimationComponent>(data, "idle", true);
    MeshRenderer* renderer = component->Renderer();
    ASSERT_NE(renderer, nullptr) << "added when it woke";
    renderer->SetSortingLayerName("Animals");
    renderer->SetSortingOrder(12);
    // The sorting values are set before the copy is made. The copy must carry them over, and its
    // skeleton must take the copied renderer; adding a fresh one on waking would leave two
    // renderers and lose the order of 12.
    GameObject* copy = GameObject::Instantiate(*hen);
    auto* copied = copy->GetComponent<SkeletonAnimationComponent>();
    ASSERT_EQ(copy->GetComponents<MeshRenderer>().size(), 1u) << "a copy keeps one renderer";
    EXPECT_EQ(copied->Renderer()->SortingOrder(), 12);
    EXPECT_EQ(copied->Renderer()->SortingLayerName(), "Animals");

    GameObject* fox = GameObject::Create("fox");
    // Kept inactive while its parts are added, so the renderer is already there before the
    // skeleton component wakes.
    fox->SetActive(false);
    auto* own = fox->AddComponent<MeshRenderer>();
    own->SetSortingOrder(3);
    auto* sleeping = fox->AddComponent<SkeletonAnimationComponent>(data);
    // The link to the existing renderer holds even before the object is active. Activation must
    // then find it and add no second one.
    EXPECT_EQ(sleeping->Renderer(), own);
    fox->SetActive(true);
    EXPECT_EQ(fox->GetComponents<MeshRenderer>().size(), 1u) << "one already there is the skeleton's";
}

TEST_F(AnimationComponentsTest, AnimatorFollowsScaledOrUnscaledTime) {
    GameObject* door = GameObject::Create("door");
    auto* scaled = door->AddComponent<AnimatorComponent>();
    auto* unscaled = door->AddComponent<AnimatorComponent>();
    unscaled->SetUnscaledTime(true);
    for (auto* c : {scaled, unscaled}) {
        c->GetAnimator().AddState(AnimationClip{"open", 30, 1, false});
    }
    // A frame of 0.5 s at scale 0.5 is 0.25 s of game time. The clip runs for 1 s, so the scaled
    // animator stands at 0.25 while the unscaled one takes the full 0.5.
    runtime->SetTimeScale(0.5f);
    runtime->RunFrame(0.5f);
    EXPECT_FLOAT_EQ(scaled->GetAnimator().NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(unscaled->GetAnimator().NormalizedTime(), 0.5f);
}

TEST_F(AnimationComponentsTest, ASkeletonHearsWhenACameraStartsAndStopsSeeingIt) {
    auto data = SkeletonData::FromJson(R"({"animations": {"idle": 0.5}})", "hen");
    GameObject* hen = GameObject::Create("hen");
    auto* component = hen->AddComponent<SkeletonAnimationComponent>(data, "idle", true);
    std::vector<std::string> notices;
    auto shown = component->BecameVisible().Subscribe([&] { notices.push_back("visible"); });
    auto hidden = component->BecameInvisible().Subscribe([&] { notices.push_back("invisible"); });
    component->Skeleton().SetLateUpdateEnabled(false); // notices come whether or not the mesh is rebuilt

    runtime->RunFrame(0.05f);
    EXPECT_TRUE(notices.empty()) << "no camera sees anything";

    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    // Size 2 is half the view's height, and aspect 1 makes the half width 2 as well, so from the
    // centre the view spans x -2 to 2.
    camera->SetAspect(1);
    camera->SetOrthographicSize(2);
    runtime->RunFrame(0.05f);
    // A second frame with nothing moved shows that staying in view raises no further notice.
    runtime->RunFrame(0.05f);
    EXPECT_EQ(notices, (std::vector<std::string>{"visible"})) << "raised once, on the change";

    hen->GetTransform()->SetPosition({2.4f, 0, 0}); // its unit shape still overlaps the view's edge at x 2
    runtime->RunFrame(0.05f);
    EXPECT_TRUE(component->IsVisible());
    // The shape reaches 0.5 to each side. At 2.4 its left edge was at 1.9, inside the view; at 2.6
    // it is at 2.1, outside.
    hen->GetTransform()->SetPosition({2.6f, 0, 0});
    runtime->RunFrame(0.05f);
    EXPECT_EQ(notices, (std::vector<std::string>{"visible", "invisible"}));

    hen->GetTransform()->SetPosition({0, 0, 0});
    runtime->RunFrame(0.05f);
    // Nothing moves here. Losing the one camera that saw the skeleton counts as going out of view,
    // just as leaving its edge does.
    camera->SetEnabled(false);
    runtime->RunFrame(0.05f);
    EXPECT_EQ(notices, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

} // namespace
} // namespace Corvella::Engine
