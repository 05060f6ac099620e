/*
 * Plays tweens through whole engine frames instead of direct manager updates, on transforms of
 * real game objects. The manager is installed globally, so each test installs it on its own
 * runtime and removes it again afterwards.
 */
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include "platform/tween/engine/EngineRuntimeFixture.h"

namespace Corvella::Engine {
namespace {

class EngineTweensTest : public Testing::EngineRuntimeFixture {
protected:
    TweenManager* tweens = nullptr;

    void SetUp() override { tweens = &EngineTweens::Install(*runtime); }
    void TearDown() override {
        // The runtime is destroyed while the manager is still installed; the reset in the base
        // destructor then finds an empty pointer.
        runtime.reset();
        EngineTweens::Uninstall();
    }
};

TEST_F(EngineTweensTest, FramesAdvanceTransformTweensAndUnscaledCallsIgnoreTheTimeScale) {
    GameObject* box = GameObject::Create("box");
    Transform& t = *box->GetTransform();
    TransformTweens::LocalMoveTo(t, Vector3{10, 0, 0}, 1).SetEase(Ease::Linear);
    TransformTweens::ScaleTo(*tweens, t, Vector3{2, 2, 2}, 0.5f).SetEase(Ease::Linear);
    runtime->RunFrame(0.25f);
    runtime->RunFrame(0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 2);

    int calls = 0;
    tweens->DelayedCall(0.5f, [&] { ++calls; });
    runtime->SetTimeScale(0);
    runtime->RunFrame(0.25f);
    runtime->RunFrame(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 5); // game time stands still
    // Only the move is left to kill, as the scale tween ended after 0.5 s. Completing it jumps to
    // 10 despite the stopped time.
    EXPECT_EQ(TransformTweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10);
}

TEST_F(EngineTweensTest, DestroyedObjectIsNoLongerWritten) {
    GameObject* box = GameObject::Create("box");
    Tween punch = TransformTweens::PunchPosition(*tweens, *box->GetTransform(), Vector3{1, 0, 0}, 1);
    runtime->RunFrame(0.1f);
    Object::DestroyImmediate(box);
    runtime->RunFrame(0.1f);
    // One second passes the end of the punch.
    runtime->RunFrame(1);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(EngineTweensTest, ManagerIsOnlyThereWhileInstalled) {
    EXPECT_TRUE(EngineTweens::IsInstalled());
    // TearDown uninstalls once more after this test, so a repeated call has to be harmless.
    EngineTweens::Uninstall();
    EXPECT_THROW(EngineTweens::Manager(), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Engine
