/*
 * Checks the orthographic camera: how it turns screen and viewport points into world points and
 * back, which camera is picked as the main one, and whether a renderer falls in its view. Each
 * test builds its own cameras and sprites as components of new game objects, then compares the
 * camera's answers with numbers worked out by hand. The first test takes the view's aspect from
 * the screen resolution, the last sets it directly.
 */
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

using CameraTest = Testing::EngineTest;

struct ConversionCase {
    const char* name;
    Vector3 screen;
    Vector3 world;
};

TEST_F(CameraTest, ScreenPointsMapToTheWorldAroundTheCameraAndBack) {
    Screen::SetResolution(1000, 2000); // aspect 0.5
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({3, -1, -10});
    camera->SetOrthographicSize(4); // 8 high, 4 wide
    // The view is 4 units for 1000 pixels across and 8 for 2000 up, so 250 pixels make a unit. The
    // quarter point is 250 pixels left of the centre and 500 above it: x = 3 - 1 = 2, y = -1 + 2 =
    // 1. The screen point's z is a distance in front of the camera, so 10 leads from z -10 to 0.
    const ConversionCase cases[] = {
        {"centre", {500, 1000, 0}, {3, -1, -10}},
        {"bottom-left", {0, 0, 0}, {1, -5, -10}},
        {"top-right", {1000, 2000, 0}, {5, 3, -10}},
        {"quarter, in front", {250, 1500, 10}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.name;
        EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.name;
        EXPECT_NEAR(world.z, c.world.z, 1e-4) << c.name;
        // The way back is compared in pixels, 250 to a unit, hence the wider tolerance.
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2) << c.name;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2) << c.name;
    }
    // Viewport points run from 0 to 1 with y upwards, so (0, 1) is the upper left corner: x = 3 -
    // 2 and y = -1 + 4.
    const Vector3 upperLeft = camera->ViewportToWorldPoint({0, 1, camera->NearClipPlane()});
    EXPECT_NEAR(upperLeft.x, 1, 1e-5);
    EXPECT_NEAR(upperLeft.y, 3, 1e-5);
    EXPECT_NEAR(upperLeft.z, -10 + Camera::DefaultNearClipPlane, 1e-5);
}

TEST_F(CameraTest, TheMainCameraIsTheMarkedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    second->SetMain(true);
    EXPECT_EQ(Camera::Main(), second);
    // The second camera is still marked, but an inactive object takes it out of the choice.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ACameraSeesARendererWhoseScaledShapeOverlapsItsView) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetAspect(2);
    camera->SetOrthographicSize(1); // x in [-2, 2], y in [-1, 1]
    auto* barn = GameObject::Create("barn")->AddComponent<SpriteRenderer>();
    barn->SetSize({1, 1});
    barn->GetTransform()->SetLocalScale({2, 2, 1}); // 2 x 2 drawn
    // At scale 2 the shape reaches 1 unit to each side of its centre. At 2.9 its left edge is 1.9,
    // inside the view's edge at 2; at 3.1 it is 2.1, outside. Without the scale the edge would be
    // at 2.4 and the first check would fail.
    barn->GetTransform()->SetPosition({2.9f, 0, 0});
    EXPECT_TRUE(camera->Sees(*barn));
    barn->GetTransform()->SetPosition({3.1f, 0, 0});
    EXPECT_FALSE(camera->Sees(*barn));
    barn->GetTransform()->SetPosition({0, -1.9f, 0});
    EXPECT_TRUE(camera->Sees(*barn));
    barn->GetTransform()->SetPosition({0, -2.1f, 0});
    EXPECT_FALSE(camera->Sees(*barn));
}

} // namespace
} // namespace Corvella::Engine
