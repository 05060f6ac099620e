/*
 * Checks 2D colliders in two steps: point queries in world space, then the pointer notices built
 * on where the mouse or a finger is. The queries fill a buffer given by the caller, nearest first,
 * and return how many they wrote. For the notices, the tests set the state in TouchInput and then
 * run a pass, either by stepping it directly or by letting the runtime call it each frame. That
 * pass needs a camera to turn screen pixels into world points.
 */
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderPointerInput.h"
#include "platform/physics/Physics2D.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/TouchInput.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Corvella::Engine {
namespace {

// Mouse and touch state is static, so it is reset after each test; a button left down would
// otherwise reach the next one.
class ColliderTest : public Testing::EngineTest {
protected:
    ~ColliderTest() override { UI::TouchInput::Reset(); }

    // Creates an object at a position and adds a component built from the remaining arguments. The
    // order of these calls matters to the queries, which put the later made first at equal depth.
    template <typename T, typename... Args> T* Make(const char* name, Vector3 at, Args&&... args) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<T>(std::forward<Args>(args)...);
    }
};

// Turns hits into object names, so that a failed comparison shows readable text instead of
// pointers.
std::vector<std::string> Names(std::span<Collider2D* const> hits) {
    std::vector<std::string> names;
    for (const Collider2D* hit : hits) {
        names.push_back(hit->GetGameObject()->Name());
    }
    return names;
}

TEST_F(ColliderTest, APointQueryFindsScaledShapesNearestFirst) {
    Make<BoxCollider2D>("far", {0, 0, 5}, Vector2{2, 2});
    auto* scaled = Make<BoxCollider2D>("scaled", {3, 0, 0}, Vector2{1, 1});
    scaled->GetTransform()->SetLocalScale({4, 1, 1}); // x in [1, 5]
    Make<CircleCollider2D>("near", {0.5f, 0, -1}, 0.6f);
    auto* offset = Make<BoxCollider2D>("offset", {0, 0, 0}, Vector2{1, 1});
    offset->SetOffset({1, 0}); // x in [0.5, 1.5]

    std::array<Collider2D*, 16> buffer{};
    // The point (1, 0) is in all four: on the right edge of "far" and the left edge of "scaled",
    // as edges count as inside, within "offset", and 0.5 from the centre of "near" with its radius
    // of 0.6. The depths -1, 0, 0 and 5 give the order.
    const auto count = Physics2D::OverlapPoint({1.0f, 0.0f}, buffer);
    EXPECT_EQ(Names({buffer.data(), static_cast<std::size_t>(count)}),
              (std::vector<std::string>{"near", "offset", "scaled", "far"}))
        << "by depth, and the later made first at the same depth";
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.99f}, buffer), 1) << "only the far box reaches y 0.99";
    EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 0.0f}, buffer), 0);
}

TEST_F(ColliderTest, OnlyEnabledCollidersOfActiveObjectsAreHitAndTheBufferBoundsTheAnswer) {
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 20; ++i) {
        boxes.push_back(Make<BoxCollider2D>("box", {0, 0, static_cast<float>(i)}));
    }
    std::array<Collider2D*, 16> buffer{};
    // All twenty boxes contain the point. The buffer must end up with the sixteen nearest, so hits
    // are ordered by depth before the rest is dropped.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}, buffer), 16);
    EXPECT_EQ(buffer.front(), boxes[0]);
    EXPECT_EQ(buffer.back(), boxes[15]) << "the nearest sixteen of twenty";

    boxes[0]->SetEnabled(false);
    boxes[1]->GetGameObject()->SetActive(false);
    std::array<Collider2D*, 2> two{};
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}, two), 2);
    EXPECT_EQ(two[0], boxes[2]);
    EXPECT_EQ(two[1], boxes[3]);
    // An empty buffer is allowed and gives 0, even though there are hits.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, std::span<Collider2D*>{}), 0);

    // The immediate form is used because the next query follows without a frame in between.
    Object::DestroyImmediate(boxes[2]->GetGameObject());
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}, two), 2);
    EXPECT_EQ(two[0], boxes[3]) << "a destroyed collider leaves the queries";
}

TEST_F(ColliderTest, PointerNoticesFollowThePointerThroughTheMainCamera) {
    Screen::SetResolution(100, 100);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5); // the screen's 100 pixels span 10 world units
    auto* barn = Make<BoxCollider2D>("barn", {-2.5f, 0, 0}, Vector2{2, 2});
    auto* well = Make<BoxCollider2D>("well", {2.5f, 0, 0}, Vector2{2, 2});
    std::vector<std::string> notices;
    std::vector<EventSubscription> subs;
    for (Collider2D* c : {static_cast<Collider2D*>(barn), static_cast<Collider2D*>(well)}) {
        const std::string name = c->GetGameObject()->Name();
        // The name is captured by copy, as it ends with this round of the loop while the handlers
        // run later.
        subs.push_back(c->PointerDown().Subscribe([&, name] { notices.push_back(name + " down"); }));
        subs.push_back(c->PointerUp().Subscribe([&, name] { notices.push_back(name + " up"); }));
        subs.push_back(c->PointerExit().Subscribe([&, name] { notices.push_back(name + " exit"); }));
    }
    // One object serves all steps, because it has to remember between them which collider the
    // press began on.
    ColliderPointerInput input;
    // With 10 pixels to a unit and the centre at (50, 50), these map to (-2.5, 0), (2.5, 0) and
    // (0, 4): the middle of each box, and a point above both, whose tops are at y 1.
    const Vector2 onBarn{25, 50};
    const Vector2 onWell{75, 50};
    const Vector2 onGrass{50, 90};

    // A pointer that only hovers, with the button up, brings no notice.
    UI::TouchInput::SetMouse({true, onBarn, false});
    input.Step();
    UI::TouchInput::SetMouse({true, onBarn, true});
    input.Step();
    input.Step(); // held: nothing new
    // Dragging onto the well sends an exit to the barn, but no down to the well, since the press
    // did not begin there.
    UI::TouchInput::SetMouse({true, onWell, true});
    input.Step();
    UI::TouchInput::SetMouse({true, onWell, false});
    input.Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"barn down", "barn exit", "barn up"}))
        << "the press ends on the collider it began on";

    notices.clear();
    // The mouse is cleared first, so that the finger alone drives the next steps.
    UI::TouchInput::SetMouse({});
    UI::TouchInput::SetTouches({{0, onWell, UI::TouchPhase::Began}});
    input.Step();
    // Leaving for open ground gives the same exit as moving onto another collider, and the up
    // still goes to the well.
    UI::TouchInput::SetTouches({{0, onGrass, UI::TouchPhase::Moved}});
    input.Step();
    UI::TouchInput::SetTouches({{0, onGrass, UI::TouchPhase::Ended}});
    input.Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"well down", "well exit", "well up"}));

    notices.clear();
    well->SetEnabled(false);
    UI::TouchInput::SetTouches({{0, onWell, UI::TouchPhase::Began}});
    input.Step();
    UI::TouchInput::SetTouches({{0, onWell, UI::TouchPhase::Ended}});
    input.Step();
    EXPECT_TRUE(notices.empty()) << "a disabled collider hears nothing";
}

TEST_F(ColliderTest, TheInstalledPassRunsEachFrameAndTheScrollAxisReadsZeroWithoutAMouse) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    // The box is far larger than the view, which is 10 units high, so the pointer hits it without
    // the test having to set a resolution.
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0}, Vector2{100, 100});
    int downs = 0;
    auto sub = box->PointerDown().Subscribe([&] { ++downs; });
    auto pass = ColliderPointerInput::Install(*runtime);
    UI::TouchInput::SetMouse({true, {10, 10}, true, 2.5f});
    // The installed pass runs as part of the frame, so nothing calls Step here.
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_FLOAT_EQ(UI::TouchInput::MouseScrollDelta(), 2.5f);
    // The scroll amount is still 2.5 in this state, but the first value says there is no mouse,
    // and that decides: the axis reads 0.
    UI::TouchInput::SetMouse({false, {}, false, 2.5f});
    EXPECT_FLOAT_EQ(UI::TouchInput::MouseScrollDelta(), 0.0f);
}

} // namespace
} // namespace Corvella::Engine
