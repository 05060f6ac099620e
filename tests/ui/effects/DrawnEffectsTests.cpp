// The effects as the window draws them, on SDL's software renderer: a sprite fading, a drop-shadowed label, a
// skeleton playing and a particle burst, each in its place in the sorting order.

#include "ui/effects/DropShadow.h"
#include "ui/effects/ParticleEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/SortingEffects.h"
#include "ui/effects/SpriteOpacityEffects.h"

#include "platform/window/WindowTestSupport.h"

#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/tween/engine/EngineTweens.h"

#include <gtest/gtest.h>

namespace Corvella::Effects {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Window::DrawKind;
using Engine::Window::DrawList;
using Engine::Window::Testing::Rgb;

// Shared setup for drawing tests: the tween layer is installed on the runtime that the base
// fixture has already made. World places a renderer of any type by position, size and sorting
// order. Kinds and At are the two ways of checking, one on the commands and one on the pixels.
class DrawnEffectsTest : public Engine::Window::Testing::SoftwareUITest {
protected:
    DrawnEffectsTest() { Engine::EngineTweens::Install(*runtime); }
    ~DrawnEffectsTest() override {
        // The UI and the runtime are dropped here, before Uninstall, so whatever they still hold
        // is destroyed while the tween layer is installed. Leaving them to the base class would
        // reverse that, because a derived destructor's body runs first.
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }
    template <typename T> T* World(const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int order) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        auto* renderer = go->AddComponent<T>();
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    // The kinds of the commands drawn, in drawing order.
    std::vector<DrawKind> Kinds() {
        std::vector<DrawKind> kinds;
        // A new list is built from the UI as it stands now, so the result reflects every change
        // made since the last Draw.
        for (const auto& c : DrawList::Build(*ui).commands) {
            kinds.push_back(c.kind);
        }
        return kinds;
    }
};

// Time in this test moves with Draw calls. After Play, two of them leave the 0.4 second fade
// partly done, and three more must finish it. Adding or removing a Draw therefore changes which
// stage the pixel checks see.
TEST_F(DrawnEffectsTest, FadingSpriteShadowedLabelSkeletonAndBurstDrawInSortingOrder) {
    // The skeleton at order 1, the fading sprite over it at order 3, the burst at order 5; the label in the UI.
    auto data = std::make_shared<Engine::SkeletonData>(
        "hen", std::vector<Engine::SkeletonAnimationInfo>{{"peck", 0.5f}}, std::vector<std::string>{"default"});
    GameObject* hen = GameObject::Create("hen");
    hen->GetTransform()->SetLocalPosition({60, 50, 0});
    auto* skeleton = hen->AddComponent<Engine::SkeletonAnimationComponent>(data);
    skeleton->Renderer()->SetSize({100, 80});
    skeleton->Renderer()->SetSortingOrder(1);
    auto* play = GameObject::Create("play")->AddComponent<SkeletalSpritePlayEffect>();
    play->Effect.Reset(skeleton);
    play->animation_name = "peck";
    play->isLooped = true;

    auto* sprite = World<Engine::SpriteRenderer>("sprite", {100, 50}, {60, 60}, 3);
    sprite->SetColor({1, 0, 0, 1});
    auto* fade = GameObject::Create("fade")->AddComponent<SpriteOpacityTweenEffect>();
    fade->renderer.Reset(sprite);
    fade->endValue = 0;
    fade->duration = 0.4f;

    auto* burst = World<Engine::ParticleSystemRenderer>("burst", {160, 50}, {30, 30}, 5);
    auto* system = burst->GetGameObject()->AddComponent<Engine::ParticleSystemComponent>();
    // With play on awake off, the burst waits for start->Play(), so it begins together with the
    // fade and the skeleton.
    system->System().SetPlayOnAwake(false);
    system->System().SetStartColor({1, 1, 0, 1});
    system->System().SetEmissionRate(100);
    auto* start = GameObject::Create("start")->AddComponent<PlayParticleEffect>();
    start->particleSystem.Reset(system);

    Engine::UI::TextLabel* label = Label("Hi", {100, 85}, {80, 30});
    auto* shadow = label->GetGameObject()->AddComponent<DropShadow>();
    shadow->SetEffectDistance({4, -4});
    shadow->SetEffectColor({0, 0, 0, 1});

    Draw();
    play->Play();
    fade->Play();
    start->Play();
    Draw();
    Draw();

    const std::vector<DrawKind> kinds = Kinds();
    // Skeleton shape and caption, the sprite, the particles, then the label's five shadow copies and itself.
    ASSERT_GE(kinds.size(), 10u);
    EXPECT_EQ(kinds[0], DrawKind::Solid);
    EXPECT_EQ(kinds[1], DrawKind::Caption);
    EXPECT_EQ(kinds[2], DrawKind::Solid);
    EXPECT_EQ(kinds[3], DrawKind::Particle);
    // The last six commands are the five shadow copies and the label. Counting from the end is
    // needed because the number of particles after index 3 is not fixed. The size is unsigned, so
    // the assertion of at least ten above also keeps the subtraction from wrapping.
    for (std::size_t i = kinds.size() - 6; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i], DrawKind::Text);
    }
    const DrawList list = DrawList::Build(*ui);
    EXPECT_EQ(list.commands[1].caption, "peck / default");
    // The second command from the end is the shadow copy drawn just before the label. Its tint
    // keeps the full black, while its color carries the reduced alpha: 51 / 255 = 0.2, one of five
    // equal shares.
    EXPECT_EQ(list.commands[list.commands.size() - 2].tint, (Color{0, 0, 0, 1}));
    EXPECT_NEAR(list.commands[list.commands.size() - 2].color.a, 51.0f / 255, 1e-3f) << "a fifth of the shadow";

    // The sprite over the skeleton, half faded: red over the skeleton's white.
    const Rgb mixed = At(85, 75);
    // Red over white keeps the red channel at 255 and lowers green to 255 * (1 - alpha). Green
    // between 40 and 220 accepts an alpha from about 0.14 to 0.84, so the check proves a partial
    // fade without depending on the exact frame time.
    EXPECT_GT(mixed.r, 200);
    EXPECT_GT(mixed.g, 40);
    EXPECT_LT(mixed.g, 220);
    Draw();
    Draw();
    Draw();
    EXPECT_TRUE(Engine::Window::Testing::Near(At(85, 75), {255, 255, 255})) << "faded out: the skeleton shows";
    EXPECT_GT(CountOtherThan({0, 0, 0}, {140, 30, 40, 40}), 30) << "the burst";
}

// Blue starts at order 2 under green at order 4, both on the same spot, so the pixel at (100, 50)
// tells which is on top. Order 10 puts blue above 4 until the delay of 0.2 seconds has run out.
TEST_F(DrawnEffectsTest, AnOrderEffectLiftsASpriteOverAnotherForAWhile) {
    auto* below = World<Engine::SpriteRenderer>("below", {100, 50}, {40, 40}, 2);
    below->SetColor({0, 0, 1, 1});
    auto* above = World<Engine::SpriteRenderer>("above", {100, 50}, {40, 40}, 4);
    above->SetColor({0, 1, 0, 1});
    auto* lift = GameObject::Create("lift")->AddComponent<SetOrderEffectAndTurn>();
    lift->spriteRenderer.Reset(below);
    lift->orderIndex = 10;
    lift->delayBeforeTurnBack = 0.2f;
    Draw();
    EXPECT_TRUE(Engine::Window::Testing::Near(At(100, 50), {0, 255, 0}));
    lift->Play();
    Draw();
    EXPECT_TRUE(Engine::Window::Testing::Near(At(100, 50), {0, 0, 255}));
    // One Draw after Play is still within the delay; these two more take the time past it.
    Draw();
    Draw();
    EXPECT_TRUE(Engine::Window::Testing::Near(At(100, 50), {0, 255, 0})) << "turned back";
}

} // namespace
} // namespace Corvella::Effects
