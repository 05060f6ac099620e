/*
 * Checks small UI behaviours: geometry and vertex output, pooled launches, click subscriptions and
 * switches that depend on services. Each test builds its own objects through the fixture's
 * helpers, while the rotations need no scene at all. Components are added and configured first,
 * then driven by what they react to, such as an activation, a frame, a layout pass or a button
 * press. That order matters for the fireworks and the degraded switch-off, which act on their
 * settings once activated or in their first frame.
 */
#include "ui/effects/DegradedDeactivateComponent.h"
#include "ui/effects/DropShadow.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/FireworksSystemFX.h"
#include "ui/effects/ScaleDependsCoefficient.h"
#include "ui/effects/UIButtonSwitcher.h"
#include "ui/effects/UIComponent.h"
#include "ui/effects/Vector2Extension.h"

#include "EffectTestSupport.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Testing::EffectTest;

class SmallBehaviourTest : public EffectTest {};

// --- Rotate -----------------------------------------------------------------------------------------------

struct RotateCase {
    Vector2 v;
    float degrees;
    Vector2 expected;
};

class Rotations : public ::testing::TestWithParam<RotateCase> {};

TEST_P(Rotations, TurnCounterClockwiseForPositiveDegrees) {
    const RotateCase& c = GetParam();
    const Vector2 turned = Vector2Extension::Rotate(c.v, c.degrees);
    // Both coordinates are compared with a tolerance, since the sine and cosine of such angles are
    // not exact in float. The 45 degree case keeps the length: (1, 1) turns onto the y axis at the
    // square root of 2.
    EXPECT_NEAR(turned.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(turned.y, c.expected.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, Rotations,
                         ::testing::Values(RotateCase{{1, 0}, 90, {0, 1}}, RotateCase{{1, 0}, -90, {0, -1}},
                                           RotateCase{{0, 2}, 180, {0, -2}}, RotateCase{{3, 4}, 0, {3, 4}},
                                           RotateCase{{1, 1}, 45, {0, 1.41421356f}}));

// --- DropShadow -------------------------------------------------------------------------------------------

TEST_F(SmallBehaviourTest, DropShadowMakesFiveCopiesOfOneFifthOfTheAlphaUnderTheGraphic) {
    auto* rect = Rect("label", nullptr, {0, 0}, {100, 40});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor({1, 0.5f, 0, 1});
    auto* shadow = rect->GetGameObject()->AddComponent<DropShadow>();
    // The remaining settings keep their defaults, and the checks below rest on them: five
    // iterations and a black shadow at alpha 0.5.
    shadow->SetEffectDistance({10, -20});
    const Engine::UI::UIVertexStream& mesh = image->Mesh();
    // Six vertices make one quad, two triangles without shared vertices. Copies come first in the
    // stream, so copy c starts at c * 6 and the graphic at 5 * 6 = 30.
    ASSERT_EQ(mesh.size(), 6u * 6) << "five copies of the quad, then the quad";
    const Engine::UI::UIVertex& firstSource = mesh[5 * 6];
    EXPECT_EQ(firstSource.color, (Engine::Color32{255, 128, 0, 255})) << "the graphic itself, drawn last";
    for (int copy = 0; copy < 5; ++copy) {
        // The share of the distance runs 0, 0.2, 0.4, 0.6, 0.8 and does not reach 1.
        const float m = static_cast<float>(copy) / 5;
        for (int k = 0; k < 6; ++k) {
            const Engine::UI::UIVertex& v = mesh[static_cast<std::size_t>(copy * 6 + k)];
            const Engine::UI::UIVertex& source = mesh[static_cast<std::size_t>(5 * 6 + k)];
            EXPECT_EQ(v.color, (Engine::Color32{0, 0, 0, 25})) << "alpha 0.5 is 128; 128 / 5 is 25";
            // Each copy grows by 1% of its share and moves by its share of the distance. For copy
            // 4 a vertex at x = 50 lands at 50 * 1.008 + 8 = 58.4.
            EXPECT_NEAR(v.position.x, source.position.x * (1 + 0.01f * m) + 10 * m, 1e-4f);
            EXPECT_NEAR(v.position.y, source.position.y * (1 + 0.01f * m) - 20 * m, 1e-4f);
            EXPECT_EQ(v.uv0, source.uv0);
            EXPECT_EQ(v.normal, source.normal);
            EXPECT_EQ(v.tangent, source.tangent);
        }
    }
    EXPECT_EQ(mesh[0].position, mesh[30].position) << "the first copy lies exactly under the graphic";
    EXPECT_NEAR(mesh[4 * 6].position.x - mesh[5 * 6].position.x, mesh[5 * 6].position.x * 0.008f + 8, 1e-4f)
        << "the farthest copy: 0.8 of the distance";

    const auto builds = image->MeshBuildCount();
    image->Mesh();
    EXPECT_EQ(image->MeshBuildCount(), builds) << "unchanged: not built again";
    shadow->SetIterationsCount(2);
    EXPECT_EQ(image->Mesh().size(), 3u * 6) << "a setter asks for a new mesh";
    shadow->SetEnabled(false);
    EXPECT_EQ(image->Mesh().size(), 6u);
    EXPECT_FALSE(image->HasMeshModifiers());
}

TEST_F(SmallBehaviourTest, DropShadowOnASlicedImageCopiesItsNineQuads) {
    // The border of 8 pixels on each side cuts the image into three by three quads, and the
    // multiplier of 2 set below halves it to 4 units.
    Engine::UI::SpriteCatalog::Register({"frame", "frame", {64, 64}, {0, 0, 64, 64}, {0.5f, 0.5f}, {8, 8, 8, 8}});
    auto* rect = Rect("panel", nullptr, {0, 0}, {200, 100});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetSprite("frame");
    image->SetType(Engine::UI::ImageType::Sliced);
    EXPECT_EQ(image->Mesh().size(), 9u * 6);
    image->SetPixelsPerUnitMultiplier(2);
    const auto& mesh = image->Mesh();
    // Vertices 0 and 1 lie on the quad's left edge and vertex 2 on its right, so the distance in x
    // is the drawn border width.
    EXPECT_NEAR(mesh[1].position.x - mesh[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(mesh[2].position.x - mesh[0].position.x, 4, 1e-4f) << "8 border pixels at multiplier 2";
    rect->GetGameObject()->AddComponent<DropShadow>();
    EXPECT_EQ(image->Mesh().size(), 9u * 6 * 6);
    // The catalogue is reached through static calls and is not tied to the fixture, so an entry
    // left in it could reach later tests.
    Engine::UI::SpriteCatalog::Unregister("frame");
}

// --- ScaleDependsCoefficient ------------------------------------------------------------------------------

struct CoefficientCase {
    float parentHeight;
    float childHeight;
    bool withParent;
    // Parent height over child height, at most 1: 100 / 200 is 0.5, while 100 / 50 would be 2 and
    // is held at 1. A child of height 0 or an absent parent also gives 1.
    float expected;
};

class Coefficients : public SmallBehaviourTest, public ::testing::WithParamInterface<CoefficientCase> {};

TEST_P(Coefficients, ShrinkTheChildToItsParentsHeightButNeverGrowIt) {
    const CoefficientCase& c = GetParam();
    auto* parent = Rect("parent", nullptr, {0, 0}, {10, c.parentHeight});
    auto* child = Rect("child", parent->GetGameObject(), {0, 0}, {10, c.childHeight});
    auto* own = Rect("own", nullptr, {0, 0}, {10, 10});
    auto* fit = own->GetGameObject()->AddComponent<ScaleDependsCoefficient>();
    if (c.withParent) {
        fit->parent.Reset(parent);
    }
    fit->child.Reset(child);
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(fit->Coefficient(), c.expected);
    // The component sits on `own`, so it is this rectangle that is resized; the layout pass then
    // has the component write its coefficient into the child's scale.
    own->SetSizeDelta({20, 20});
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(child->LocalScale().x, c.expected) << "applied when its own rectangle changed size";
    EXPECT_FLOAT_EQ(child->LocalScale().z, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Coefficients,
                         ::testing::Values(CoefficientCase{100, 200, true, 0.5f}, CoefficientCase{100, 50, true, 1},
                                           CoefficientCase{100, 0, true, 1}, CoefficientCase{100, 200, false, 1}));

// --- Fireworks --------------------------------------------------------------------------------------------

class FireworksTest : public SmallBehaviourTest {
protected:
    // Returned inactive, so that a test can still change the settings; switching the object on
    // builds the pools and lets the launching begin. The templates hang under their own inactive
    // parent, apart from the effect's object, and so stay hidden and out of its child count.
    FireworksSystemFX* Fireworks() {
        GameObject* templates = GameObject::Create("templates", canvasObject);
        templates->SetActive(false);
        trail = GameObject::Create("trail", templates);
        explosions = {GameObject::Create("boomA", templates), GameObject::Create("boomB", templates)};
        zone = Rect("zone", nullptr, {0, 300}, {400, 200});
        start = Rect("start", nullptr, {0, -400}, {10, 10});
        GameObject* go = GameObject::Create("fireworks", canvasObject);
        go->SetActive(false);
        auto* fx = go->AddComponent<FireworksSystemFX>();
        fx->trailPrefab.Reset(trail);
        for (GameObject* e : explosions) {
            fx->explosionPrefabs.emplace_back(e);
        }
        fx->targetRectZone.Reset(zone);
        fx->startPoint.Reset(start);
        fx->instancesCount = 3;
        fx->trailSpeed = 1000;
        return fx;
    }
    // A child count of the effect's object; it stays equal as long as launches add nothing beneath
    // it.
    std::size_t PooledObjects(FireworksSystemFX& fx) const { return fx.GetGameObject()->ChildCount(); }
    int ActiveExplosions(FireworksSystemFX& fx) const {
        int active = 0;
        for (const auto& e : fx.ExplosionPool()) {
            active += e && e->ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    GameObject* trail = nullptr;
    std::vector<GameObject*> explosions;
    Engine::UI::RectTransform* zone = nullptr;
    Engine::UI::RectTransform* start = nullptr;
};

TEST_F(FireworksTest, PoolsAreBuiltOnceAndLaunchesCreateNoObjects) {
    FireworksSystemFX* fx = Fireworks();
    fx->GetGameObject()->SetActive(true);
    ASSERT_EQ(fx->TrailPool().size(), 3u);
    ASSERT_EQ(fx->ExplosionPool().size(), 3u);
    std::set<std::string> kinds;
    for (const auto& e : fx->ExplosionPool()) {
        EXPECT_FALSE(e->ActiveSelf());
        kinds.insert(e->Name());
    }
    EXPECT_FALSE(kinds.empty());
    const std::size_t pooled = PooledObjects(*fx);
    const std::size_t roots = runtime->RootObjects().size();
    // With a launch each second and three instances, this takes more launches than a pool holds,
    // so trails and explosions have to be reused. New objects would show in the child count or
    // among the roots.
    Frames(60); // six seconds: a launch every second
    EXPECT_TRUE(fx->IsLaunching());
    EXPECT_EQ(PooledObjects(*fx), pooled);
    EXPECT_EQ(runtime->RootObjects().size(), roots);
    EXPECT_EQ(fx->TrailPool().size(), 3u);
    fx->GetGameObject()->SetActive(false);
    fx->GetGameObject()->SetActive(true);
    EXPECT_EQ(PooledObjects(*fx), pooled) << "the pools are built once";
}

TEST_F(FireworksTest, ALaunchFliesToTheZoneExplodesAtItsTargetAndSwitchesTheExplosionOffASecondLater) {
    FireworksSystemFX* fx = Fireworks();
    fx->trailSpeed = 2000; // 0.35 s or less to anywhere in the zone
    fx->explosionSizeMin = 2;
    fx->explosionSizeMax = 3;
    // With both delays at 10 s the second launch lies far beyond the 1.6 s this test runs, so
    // there is one trail and one explosion to follow.
    fx->fireworkDelay = 10;
    fx->fireworkDelayMax = 10;
    fx->GetGameObject()->SetActive(true);
    Frame(); // Play on the next frame: the first launch
    GameObject* flying = nullptr;
    for (const auto& t : fx->TrailPool()) {
        if (t->ActiveSelf()) {
            flying = t.Get();
        }
    }
    ASSERT_NE(flying, nullptr);
    Frames(5);
    EXPECT_FALSE(flying->ActiveSelf()) << "landed";
    ASSERT_EQ(ActiveExplosions(*fx), 1);
    for (const auto& e : fx->ExplosionPool()) {
        if (e->ActiveSelf()) {
            EXPECT_TRUE(zone->ContainsWorldPoint(e->GetTransform()->Position().XY()));
            EXPECT_GE(e->GetTransform()->LocalScale().x, 2.0f);
            EXPECT_LE(e->GetTransform()->LocalScale().x, 3.0f);
        }
    }
    // The explosion began within the last 0.5 s and stays on for a second, so one more full second
    // is enough for it to be off.
    Frames(10);
    EXPECT_EQ(ActiveExplosions(*fx), 0);
}

TEST_F(FireworksTest, StopsLaunchingAtStopPlusStartDelay) {
    FireworksSystemFX* fx = Fireworks();
    fx->startDelay = 1;
    fx->stopDelay = 3;
    fx->fireworkDelay = 0.5f;
    fx->fireworkDelayMax = 0.5f;
    fx->GetGameObject()->SetActive(true);
    // Launching runs from startDelay to startDelay + stopDelay, 1 to 4 s. The samples sit either
    // side of both ends: 0.9, 1.1, 3.8 and 4.2 s.
    Frames(9);
    EXPECT_FALSE(fx->IsLaunching());
    Frames(2);
    EXPECT_TRUE(fx->IsLaunching()) << "from second 1";
    Frames(27);
    EXPECT_TRUE(fx->IsLaunching()) << "at 3.8 s";
    Frames(4);
    EXPECT_FALSE(fx->IsLaunching()) << "stopped at second 4";
}

TEST_F(FireworksTest, EnablingAgainAfterADeactivationLaunchesAgain) {
    FireworksSystemFX* fx = Fireworks();
    fx->GetGameObject()->SetActive(true);
    Frames(2);
    ASSERT_TRUE(fx->IsLaunching());
    // Deactivation ends the launch routine, so enabling has to start a new one; a kept handle
    // would make it look as if launching still went on.
    fx->GetGameObject()->SetActive(false);
    EXPECT_FALSE(fx->IsLaunching());
    fx->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(fx->IsLaunching()) << "the handle of the ended routine was dropped";
}

// --- Switchers --------------------------------------------------------------------------------------------

TEST_F(SmallBehaviourTest, SwitcherRemovesOnlyItsOwnClickHandler) {
    auto* rect = Rect("sound", nullptr, {0, 0}, {50, 50});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    int sounds = 0;
    // Another listener on the same button: it must count all three presses, while the switcher's
    // own handler counts the first alone.
    button->OnClick().AddListener([&] { ++sounds; });
    auto* switcher = rect->GetGameObject()->AddComponent<UIButtonSwitcher>();
    switcher->button.Reset(button);
    switcher->onSprite = "sound_on";
    switcher->offSprite = "sound_off";
    int clicks = 0;
    auto subscription = switcher->ClickedEvent.Subscribe([&] { ++clicks; });
    switcher->AddSubscription();
    switcher->AddSubscription();
    button->Press();
    EXPECT_EQ(clicks, 1) << "one handler after two subscriptions";
    EXPECT_EQ(sounds, 1);
    switcher->RemoveSubscription();
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 2) << "the button's other handler stays";
    switcher->SetState(true);
    EXPECT_EQ(image->Sprite(), "sound_on");
    switcher->SetState(false);
    EXPECT_EQ(image->Sprite(), "sound_off");
    switcher->offSprite.clear();
    switcher->SetState(false);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "State Sprites is NULL"));
    EXPECT_EQ(image->Sprite(), "sound_off");

    // Subscribed again before the destruction: destroying the switcher has to take its handler off
    // the button, which lives on and is pressed once more.
    switcher->AddSubscription();
    Engine::Object::DestroyImmediate(switcher);
    button->Press();
    EXPECT_EQ(clicks, 1) << "destroyed: its handler is gone";
    EXPECT_EQ(sounds, 3);
}

TEST_F(SmallBehaviourTest, ObjectSwitcherShowsOneOfItsObjects) {
    auto* rect = Rect("music", nullptr, {0, 0}, {50, 50});
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    GameObject* on = GameObject::Create("on", rect->GetGameObject());
    GameObject* off = GameObject::Create("off", rect->GetGameObject());
    auto* switcher = rect->GetGameObject()->AddComponent<UIButtonSwitcherObject>();
    switcher->button.Reset(button);
    switcher->on.Reset(on);
    switcher->off.Reset(off);
    switcher->SetState(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    switcher->SetState(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // With one object missing SetState leaves the other alone; switching just `on` off would leave
    // neither showing.
    switcher->off.Reset();
    switcher->SetState(false);
    EXPECT_TRUE(on->ActiveSelf()) << "nothing changes with an object missing";
    switcher->button.Reset();
    switcher->AddSubscription();
    EXPECT_FALSE(switcher->IsSubscribed());
}

// --- Degraded mode ----------------------------------------------------------------------------------------

class FixedDegradedMode final : public IDegradedMode {
public:
    explicit FixedDegradedMode(bool value) : value_(value) {}
    bool IsDegradedMode() const override { return value_; }

private:
    bool value_;
};

struct DegradedCase {
    const char* name;
    bool degraded;
    DegradedDeactivateComponent::DeactivateOptionsEnum option;
    bool objectActive;
    bool materialKept;
    bool animatorEnabled;
};

class DegradedSwitchOff : public SmallBehaviourTest, public ::testing::WithParamInterface<DegradedCase> {};

TEST_P(DegradedSwitchOff, ActsOnceAtStartInDegradedModeOnly) {
    const DegradedCase& c = GetParam();
    auto services = std::make_shared<EffectServices>();
    services->degradedMode = std::make_shared<FixedDegradedMode>(c.degraded);
    // A local scope: it is in place before the component is added and ends with the test, after
    // the frame in which the component has acted.
    EffectEnvironmentScope scope(services);
    auto* rect = Rect("shine", nullptr, {0, 0}, {10, 10});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetMaterialName("Shine");
    auto* animator = rect->GetGameObject()->AddComponent<Engine::AnimatorComponent>();
    auto* component = rect->GetGameObject()->AddComponent<DegradedDeactivateComponent>();
    // Still in time after AddComponent, because the component acts in its first frame.
    component->currentOption = c.option;
    Frame();
    EXPECT_EQ(rect->GetGameObject()->ActiveSelf(), c.objectActive);
    EXPECT_EQ(image->MaterialName() == "Shine", c.materialKept);
    EXPECT_EQ(animator->Enabled(), c.animatorEnabled);
}

using Option = DegradedDeactivateComponent::DeactivateOptionsEnum;

// Each option touches its own part: the scene item is switched off but keeps material and
// animator, the shine option clears the material, and the last one also disables the animator.
INSTANTIATE_TEST_SUITE_P(
    Table, DegradedSwitchOff,
    ::testing::Values(DegradedCase{"SceneItemHidden", true, Option::SimpleSceneItem, false, true, true},
                      DegradedCase{"NotDegradedNothing", false, Option::SimpleSceneItem, true, true, true},
                      DegradedCase{"ShineMaterialCleared", true, Option::ImageShaderShineEffect, true, false, true},
                      DegradedCase{"ShineAndAnimator", true, Option::ImageShaderShineEffectWithAnimator, true, false,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallBehaviourTest, WithoutTheApplicationsServicesNothingIsSwitchedOff) {
    auto* rect = Rect("item", nullptr, {0, 0}, {10, 10});
    // No scope is installed in this test, so there is no degraded-mode service to ask; that counts
    // as not degraded and the object stays on.
    rect->GetGameObject()->AddComponent<DegradedDeactivateComponent>();
    Frame();
    EXPECT_TRUE(rect->GetGameObject()->ActiveSelf());
}

// --- UIComponent ------------------------------------------------------------------------------------------

class View final : public UIComponent {};

TEST_F(SmallBehaviourTest, UIComponentGivesItsRectangleTransformWhenItHasOne) {
    // A plain object has no rectangle transform, so the accessor gives null and callers must be
    // ready for that.
    auto* plain = GameObject::Create("plain")->AddComponent<View>();
    EXPECT_EQ(plain->RectT(), nullptr);
    auto* rect = Rect("rect", nullptr, {0, 0}, {10, 10});
    auto* view = rect->GetGameObject()->AddComponent<View>();
    EXPECT_EQ(view->RectT(), rect);
}

} // namespace
} // namespace Corvella::Effects
