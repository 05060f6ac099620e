/*
 * Checks effects that change a renderer's sorting order or layer, and effects that tween a shader
 * float or a sprite's alpha. Tests build game objects, point an effect's reference fields at them,
 * call Play, then step simulated frames and read the renderer back. The fixture installs the
 * global sorting layers before each test and clears them afterwards, so layer names resolve only
 * while it lives. Two parameterized suites compare whole timelines, in which entry 0 is the state
 * straight after Play and entry n follows n frames. Where an effect has no target, the log is
 * checked instead.
 */
#include "ui/effects/ShaderFloatEffect.h"
#include "ui/effects/SortingEffects.h"
#include "ui/effects/SpriteOpacityEffects.h"

#include "EffectTestSupport.h"
#include "platform/graphics/SortingLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::SkeletonAnimationComponent;
using Engine::SpriteRenderer;
using Testing::EffectTest;

class SortingTest : public EffectTest {
protected:
    // The list order matters: "Front" stands at index 2, the value the layer test expects from
    // SortingLayerValue.
    SortingTest() { Engine::SortingLayer::SetLayers({"Default", "Ground", "Front"}); }
    ~SortingTest() override { Engine::SortingLayer::SetLayers({}); }

    // Sets the order explicitly so that a test knows which value an effect has to put back.
    SpriteRenderer* Sprite(const std::string& name, int order = 0) {
        auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sprite->SetSortingOrder(order);
        return sprite;
    }
    // Supplies minimal data with one animation, "idle", the same name that is passed to the
    // component. Order and layer are read through the component's Renderer(), not from the
    // component itself.
    SkeletonAnimationComponent* Skeleton(const std::string& name) {
        auto data = std::make_shared<Engine::SkeletonData>("s", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}},
                                                           std::vector<std::string>{"default"});
        return GameObject::Create(name)->AddComponent<SkeletonAnimationComponent>(data, "idle", true);
    }
};

// Orders seen on the target: right after the play, and after each frame of 0.1 s.
struct TurnCase {
    const char* name;
    float delay;
    // Seconds counted from the raise, not from Play: with a delay of 0.1 and 0.2 here, the order
    // rises at 0.1 s and returns at 0.3 s.
    float turnBack;
    std::vector<int> orders;
};

class OrderAndTurn : public SortingTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(OrderAndTurn, RaisesTheOrderAndPutsItBack) {
    const TurnCase& c = GetParam();
    SpriteRenderer* sprite = Sprite("sprite", 3);
    auto* effect = AddEffect<SetOrderEffectAndTurn>("turn");
    effect->spriteRenderer.Reset(sprite);
    effect->orderIndex = 50;
    effect->delay = c.delay;
    effect->delayBeforeTurnBack = c.turnBack;
    effect->Play();
    // The first sample is taken before any frame, which is what shows whether Play acted within
    // the call. The length of the expected list then decides how many frames run.
    std::vector<int> seen{sprite->SortingOrder()};
    while (seen.size() < c.orders.size()) {
        Frame();
        seen.push_back(sprite->SortingOrder());
    }
    EXPECT_EQ(seen, c.orders);
}

// Both delays at 0 raise and restore inside Play, so even entry 0 reads 3. The generator turns
// each name into a test suffix, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, OrderAndTurn,
                         ::testing::Values(TurnCase{"NoTurnBackDelayRestoresInTheSameCall", 0, 0, {3, 3}},
                                           TurnCase{"TurnsBackAfterItsDelay", 0, 0.2f, {50, 50, 3, 3}},
                                           TurnCase{"AfterTheEffectsDelay", 0.1f, 0.2f, {3, 50, 50, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortingTest, DestroyedBeforeItsTurnBackTheRaisedOrderStays) {
    SpriteRenderer* sprite = Sprite("sprite", 3);
    auto* effect = AddEffect<SetOrderEffectAndTurn>("turn");
    effect->spriteRenderer.Reset(sprite);
    effect->orderIndex = 50;
    effect->delayBeforeTurnBack = 0.3f;
    effect->Play();
    // The effect goes while its restore is still pending. Six frames make 0.6 s, twice the 0.3 s
    // wait, so a restore that outlived the effect would have shown by then.
    Engine::Object::Destroy(effect->GetGameObject());
    Frames(6);
    EXPECT_EQ(sprite->SortingOrder(), 50);
}

TEST_F(SortingTest, TheTargetIsTheSpriteThenTheSkeletonThenThePlainMesh) {
    SkeletonAnimationComponent* skeleton = Skeleton("skeleton");
    auto* mesh = GameObject::Create("mesh")->AddComponent<Engine::MeshRenderer>();
    SpriteRenderer* sprite = Sprite("sprite");
    auto* effect = AddEffect<SetOrderEffectAndTurn>("turn");
    effect->meshRenderer.Reset(mesh);
    effect->skeletalRenderer.Reset(skeleton);
    effect->spriteRenderer.Reset(sprite);
    effect->orderIndex = 7;
    // Long enough that no restore falls due during the test, which steps no frames.
    effect->delayBeforeTurnBack = 10;
    effect->Play();
    EXPECT_EQ(sprite->SortingOrder(), 7);
    EXPECT_EQ(skeleton->Renderer()->SortingOrder(), 0);
    // Clearing the preferred reference and playing again exposes the next one in line. The mesh is
    // set from the start, so its turn comes only once sprite and skeleton are both empty.
    effect->spriteRenderer.Reset();
    effect->Play();
    EXPECT_EQ(skeleton->Renderer()->SortingOrder(), 7);
    effect->skeletalRenderer.Reset();
    effect->Play();
    EXPECT_EQ(mesh->SortingOrder(), 7);
    effect->meshRenderer.Reset();
    effect->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "Skeletal or Sprite Renderer not setted!"));

    // With no target this effect logs the same text as the one above but as a Warning, not a Log,
    // so the type tells the two messages apart.
    auto* set = AddEffect<SetOrderEffect>("set");
    set->orderIndex = 9;
    set->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Skeletal or Sprite Renderer not setted!"));
    set->SetSkeletalRenderer(skeleton);
    set->Play();
    EXPECT_EQ(skeleton->Renderer()->SortingOrder(), 9);
}

TEST_F(SortingTest, LayerAndTurnMovesOnlyASkeletonsLayerAndBringsBothBack) {
    SpriteRenderer* sprite = Sprite("sprite", 1);
    sprite->SetSortingLayerName("Ground");
    SkeletonAnimationComponent* skeleton = Skeleton("skeleton");
    // Layer and order start at values different from the effect's, so both the change and the
    // restore are visible.
    skeleton->Renderer()->SetSortingLayerName("Ground");
    skeleton->Renderer()->SetSortingOrder(2);

    auto* onSprite = AddEffect<SetLayerEffectAndTurn>("sprite");
    onSprite->spriteRenderer.Reset(sprite);
    onSprite->orderIndex = 40;
    onSprite->SetCurrentLayer("Front");
    onSprite->delayBeforeTurnBack = 0.2f;
    auto* onSkeleton = AddEffect<SetLayerEffectAndTurn>("skeleton");
    onSkeleton->skeletalRenderer.Reset(skeleton);
    onSkeleton->orderIndex = 41;
    onSkeleton->SetCurrentLayer("Front");
    onSkeleton->delayBeforeTurnBack = 0.2f;
    onSprite->Play();
    onSkeleton->Play();
    EXPECT_EQ(sprite->SortingOrder(), 40);
    EXPECT_EQ(sprite->SortingLayerName(), "Ground") << "a sprite keeps its layer";
    EXPECT_EQ(skeleton->Renderer()->SortingOrder(), 41);
    EXPECT_EQ(skeleton->Renderer()->SortingLayerName(), "Front");
    EXPECT_EQ(skeleton->Renderer()->SortingLayerValue(), 2);
    // 0.3 s, past the 0.2 s turn back.
    Frames(3);
    EXPECT_EQ(sprite->SortingOrder(), 1);
    EXPECT_EQ(skeleton->Renderer()->SortingOrder(), 2);
    EXPECT_EQ(skeleton->Renderer()->SortingLayerName(), "Ground");
    // Restoring the renderer leaves the effect's own configured layer alone, so it can be played
    // again with the same setting.
    EXPECT_EQ(onSkeleton->CurrentLayer(), "Front");
}

// --- Shader float and sprite fades -------------------------------------------------------------------------

TEST_F(SortingTest, ShaderFloatWithAutostartAnimatesTheParameterFromTheFirstFrame) {
    auto* image = Rect("img", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* effect = image->GetGameObject()->AddComponent<ShaderFloatEffect>();
    effect->image.Reset(image);
    effect->floatName = "_Progress";
    effect->startValue = 0.2f;
    effect->endValue = 1;
    effect->duration = 0.4f;
    effect->autostart = true;
    int completions = 0;
    effect->SetOnCompleteAction([&] { ++completions; });
    Frame(); // starts: writes the start value, plays, and the tween moves in the same frame
    // The image itself serves as the effect's material, so the float is read back from the image.
    EXPECT_EQ(effect->Material(), image);
    // 0.1 s of 0.4 s with the default ease (out-quad): 0.4375 of the way.
    EXPECT_NEAR(*image->GetFloat("_Progress"), 0.2f + 0.8f * 0.4375f, 1e-4f) << "animated from the first frame";
    // Brings the total to 0.5 s, past the 0.4 s duration; the extra frame would also reveal a
    // second completion.
    Frames(4);
    EXPECT_FLOAT_EQ(*image->GetFloat("_Progress"), 1);
    EXPECT_EQ(completions, 1);
}

struct SpriteFadeCase {
    const char* name;
    // When true, the fade starts from the sprite's current alpha and startValue is ignored: the
    // first row passes 0.3 but begins at 0.8.
    bool useOriginal;
    float startValue;
    float duration;
    std::vector<float> alphas; // right after the play, then after each frame of 0.1 s
};

class SpriteFades : public SortingTest, public ::testing::WithParamInterface<SpriteFadeCase> {};

TEST_P(SpriteFades, FadeTheSpritesAlpha) {
    const SpriteFadeCase& c = GetParam();
    SpriteRenderer* sprite = Sprite("sprite");
    sprite->SetAlpha(0.8f);
    auto* fade = AddEffect<SpriteOpacityTweenEffect>("fade");
    fade->renderer.Reset(sprite);
    fade->useOriginalOpacity = c.useOriginal;
    fade->startValue = c.startValue;
    fade->endValue = 0;
    fade->duration = c.duration;
    fade->Play(); // the library's default ease, out-quad
    for (std::size_t i = 0; i < c.alphas.size(); ++i) {
        if (i > 0) {
            Frame();
        }
        EXPECT_NEAR(sprite->Alpha(), c.alphas[i], 0.02f) << "after frame " << i;
    }
}

// Out-quad leaves (1 - t) squared of the start value when fading to 0: at a quarter of the time,
// 0.8 * 0.5625 = 0.45 and 0.4 * 0.5625 = 0.225. A zero duration writes the end value within Play.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteFades,
    ::testing::Values(SpriteFadeCase{"FromTheCurrentAlpha", true, 0.3f, 0.4f, {0.8f, 0.45f, 0.2f, 0.05f, 0}},
                      SpriteFadeCase{"FromTheStartValue", false, 0.4f, 0.4f, {0.4f, 0.225f, 0.1f, 0.025f, 0}},
                      SpriteFadeCase{"WithoutDurationAtOnce", true, 0, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortingTest, GroupFadeSkipsMissingSpritesWhileIsValidReportsThem) {
    GameObject* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root)->AddComponent<SpriteRenderer>();
    // The inactive parent makes its child sprite inactive in the hierarchy, which the collection
    // must still find.
    GameObject* hidden = GameObject::Create("b", root);
    hidden->SetActive(false);
    auto* b = GameObject::Create("c", hidden)->AddComponent<SpriteRenderer>();
    auto* group = root->AddComponent<SpriteOpacityTweenGroupEffect>();
    group->Root.Reset(root->GetTransform());
    group->GetRenderersList();
    ASSERT_EQ(group->renderers.size(), 2u) << "inactive ones included";
    EXPECT_TRUE(group->IsValid("test"));
    // Added after the collection and the first IsValid, so the same group is seen both valid and
    // invalid. Play passes over the null entry and starts two fades for three entries.
    group->renderers.emplace_back(nullptr);
    group->End = 0.25f;
    group->duration = 0.2f;
    group->useOriginalValue = false;
    group->StartValue = 1;
    group->Play();
    EXPECT_EQ(group->RunningFades(), 2u);
    Frames(3);
    EXPECT_FLOAT_EQ(a->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(b->Alpha(), 0.25f);
    EXPECT_FALSE(group->IsValid("test"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "root has NULL renderers"));
    // An empty Root is reported with its own warning, separate from the one for null renderers.
    group->Root.Reset();
    group->IsValid("test");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "root Root is null"));
}

} // namespace
} // namespace Corvella::Effects
