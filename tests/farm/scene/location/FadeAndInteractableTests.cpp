/*
 * Checks how scene objects change their look over time: fades of meshes, sprites and skeletons,
 * the camera framing of a box, and the interactables that switch between indexed variants. Most
 * tests fill a component's variants, choose an animation type, call SetState for an immediate
 * change or AnimateState for a timed one, and move time with RunFor. Timed expectations are read
 * shortly before and after the moment a change is due, such as 0.45 and 0.55 around 0.5 s, so
 * frame steps do not decide the result. Sections within a test often go on from the state the
 * section before left, so their order matters.
 */
#include "SceneTestSupport.h"

#include "farm/scene/containers/CameraLocationWithBounds.h"
#include "farm/scene/containers/Fadable.h"
#include "farm/scene/containers/Interactables.h"
#include "platform/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

class FadeTest : public SceneTest {};

// Both renderers draw with one material, so an animated fade of the first also fades the second.
// That is why the test checks the tint and the absence of a copy as well as the alpha.
TEST_F(FadeTest, AnAnimatedMeshFadeMovesOnlyTheSharedAlphaAndKeepsTheTint) {
    auto shared = Engine::Material::Create("canal");
    shared->SetColor("_Tint", Color(0.8f, 0.2f, 0.2f, 1));
    auto* first = GameObject::Create("water a")->AddComponent<Engine::MeshRenderer>();
    auto* second = GameObject::Create("water b")->AddComponent<Engine::MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    auto* fadable = first->GetGameObject()->AddComponent<Fadable>();
    fadable->meshRenderer.Reset(first);

    // The first argument is true to fade out, towards alpha 0, and false to fade in; the second
    // asks for an animated fade instead of an immediate one.
    fadable->Fade(true, true);
    EXPECT_EQ(fadable->ColorVar(), "_Tint") << "the first colour property the material has";
    // Halfway through the 0.5 s fade. The wide bounds only require that the fade is under way, so
    // the easing may change without breaking the test.
    RunFor(0.25);
    const float half = shared->GetColor("_Tint").a;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    // 0.25 + 0.3 = 0.55 s, just past the end of the fade, so the alpha has to be exactly 0.
    RunFor(0.3);
    const Color faded = shared->GetColor("_Tint");
    EXPECT_FLOAT_EQ(faded.a, 0);
    EXPECT_FLOAT_EQ(faded.r, 0.8f) << "the tint every sharing renderer draws stays";
    EXPECT_FLOAT_EQ(faded.g, 0.2f);
    EXPECT_FLOAT_EQ(faded.b, 0.2f);
    EXPECT_FALSE(first->HasOwnMaterial());
    EXPECT_EQ(second->SharedMaterial(), shared) << "no copy per renderer";

    // An immediate fade acts on the renderer's own copy only.
    fadable->Fade(false, false);
    // The own copy is at alpha 1 while the shared material keeps the 0 of the earlier fade, so the
    // second renderer is still faded out.
    EXPECT_TRUE(first->HasOwnMaterial());
    EXPECT_FLOAT_EQ(first->Material().MainColor().a, 1);
    EXPECT_FLOAT_EQ(shared->GetColor("_Tint").a, 0);

    auto bare = Engine::Material::Create("bare");
    // A float property alone gives the fade nothing to drive, so no tween may start even though
    // the renderer has a material.
    bare->SetFloat("_Glossiness", 1);
    auto* plain = GameObject::Create("plain")->AddComponent<Engine::MeshRenderer>();
    plain->SetSharedMaterial(bare);
    auto* none = plain->GetGameObject()->AddComponent<Fadable>();
    none->meshRenderer.Reset(plain);
    none->Fade(true, true);
    EXPECT_FALSE(none->FadeTween().IsActive()) << "a material without a colour property is not faded";
}

TEST_F(FadeTest, SpriteAndSkeletonFadesAndTheRebuildIntervals) {
    auto* sprite = GameObject::Create("bush")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor({0.2f, 0.6f, 0.2f, 1});
    auto* fadable = sprite->GetGameObject()->AddComponent<Fadable>();
    fadable->spriteRenderer.Reset(sprite);
    fadable->Fade(true, false);
    EXPECT_EQ(sprite->GetColor(), (Color{0.2f, 0.6f, 0.2f, 0}));
    // The fade-in is cut off after 0.2 s. The fade-out then gets exactly its 0.5 s, with no
    // margin, hence the small tolerance on the final alpha.
    fadable->Fade(false, true);
    RunFor(0.2);
    fadable->Fade(true, true);
    RunFor(0.5);
    EXPECT_NEAR(sprite->Alpha(), 0, 1e-6) << "a new fade replaces the running one";

    struct Case {
        bool loop;
        bool degraded;
        std::int32_t during;
        std::int32_t after;
    };
    // A skeleton whose animation does not loop ends at interval 5000, a looping one at 0. Degraded
    // mode changes the value during the fade, from 0 to 3, and not the one after it. The last row
    // sets the degraded flag back to false.
    for (const Case c : {Case{false, false, 0, 5000}, Case{false, true, 3, 5000}, Case{true, false, 0, 0}}) {
        degraded->degraded = c.degraded;
        auto* skeleton =
            GameObject::Create("gondolier")
                ->AddComponent<Engine::SkeletonAnimationComponent>(
                    Engine::SkeletonData::FromJson(R"({"animations": {"idle": 1}})", "test"), "idle", c.loop);
        auto* fade = skeleton->GetGameObject()->AddComponent<Fadable>();
        fade->skeleton.Reset(skeleton);
        fade->Fade(true, true);
        // Read before a frame has run, so the interval must be set by Fade itself and not by the
        // first tween step.
        EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.during);
        RunFor(0.55);
        EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.after) << "loop " << c.loop;
        ASSERT_NE(skeleton->Skeleton().GetSkeleton(), nullptr);
        EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->A(), 0);
    }
}

// The ratio is the screen's width over its height. A narrower screen needs more zoom for the same
// box: 2x3 takes 2.1 at 0.75 and 3.0 at 0.43. The last two boxes differ fifty times in size but
// only go from 0.8 to 4.0, so the zoom does not grow in proportion to the box.
TEST_F(FadeTest, FramingZoomsOfTheCameraSpotBox) {
    struct Case {
        float w, h, ratio, zoom;
    };
    for (const Case c :
         {Case{2, 3, 0.75f, 2.1f}, Case{2, 3, 0.43f, 3.0f}, Case{10, 10, 0.75f, 4.0f}, Case{0.2f, 0.2f, 0.75f, 0.8f}}) {
        EXPECT_FLOAT_EQ(CameraLocationWithBounds::CalculateCameraZoom(c.w, c.h, c.ratio), c.zoom)
            << c.w << "x" << c.h << " at " << c.ratio;
    }
    EXPECT_NEAR(CameraLocationWithBounds::CalculateCameraOrthographicSize(2, 3, 0.75f), 1.6875f, 1e-4);

    auto* box = GameObject::Create("frame");
    box->GetTransform()->SetPosition({3, 4, 0});
    box->GetTransform()->SetLocalScale({2, 3, 1});
    auto* bounds = box->AddComponent<CameraLocationWithBounds>("gate");
    // The box size comes from the object's scale, 2 by 3. The smallest zoom is therefore the 2.1
    // of ratio 0.75 and the largest the 3.0 of ratio 0.43, as in the first two rows above.
    const CameraLocationObjectSettings spot = bounds->ToSettings();
    EXPECT_EQ(spot.Id(), "gate");
    EXPECT_FLOAT_EQ(spot.MinZoom(), 2.1f);
    EXPECT_FLOAT_EQ(spot.MaxZoom(), 3.0f);
    EXPECT_FLOAT_EQ(spot.Position().x, 3);
    // The box's centre is at y = 4 and the bound is 4 - 0.7 = 3.3, so the spot must lie more than
    // 0.7 lower, while x stays at the centre.
    EXPECT_LT(spot.Position().y, 4 - 0.35f * 2.0f) << "the spot sits below the box, above the choices popup";
}

class InteractableTest : public SceneTest {};

// Goes through the animation types on one object. Each section starts from the scale the section
// before ended with, so they cannot be reordered without changing the expected values.
TEST_F(InteractableTest, ScaleDownUpEndsAtOneAndTheDelayedSetComesAtHalfTime) {
    auto* go = GameObject::Create("statue");
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* scale = go->AddComponent<InteractableScale>();
    scale->_variants = {{"small", {0.5f, 0.5f, 1}}, {"big", {3, 3, 1}}};
    scale->_changeStateAnimationType = ChangeStateAnimationEnum::ScaleDownScaleUp;
    // With a duration of 1 s the variant changes at 0.5 s, and the check at 0.52 s reads the
    // stored variant because the visible scale is still animating.
    scale->AnimateState(1, 1.0f);
    RunFor(0.52);
    EXPECT_EQ(scale->CurrentVariant(), (Vector3{3, 3, 1})) << "set as the object is smallest";
    RunFor(0.5);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{1, 1, 1})) << "not the scale it had, nor the variant's";

    // The type None still waits: the object keeps its scale at 0.45 s and has the new one at 0.55
    // s, half the duration and without steps between.
    scale->_changeStateAnimationType = ChangeStateAnimationEnum::None;
    scale->AnimateState(0, 1.0f);
    RunFor(0.45);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
    RunFor(0.1);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{0.5f, 0.5f, 1}));

    scale->_changeStateAnimationType = ChangeStateAnimationEnum::Tween;
    scale->AnimateState(1, 1.0f);
    RunFor(0.5);
    // The tween goes from 0.5 to 3, so a value between 0.6 and 2.9 shows that it has left its
    // start and not yet reached its end.
    EXPECT_GT(go->GetTransform()->LocalScale().x, 0.6f);
    EXPECT_LT(go->GetTransform()->LocalScale().x, 2.9f);
    RunFor(0.55);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{3, 3, 1}));

    scale->_changeStateAnimationType = ChangeStateAnimationEnum::CrossFade;
    scale->AnimateState(0, 1.0f);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{0.5f, 0.5f, 1})) << "a crossfade scale is set at once";
}

TEST_F(InteractableTest, ObjectsPositionsAndRotationsByVariant) {
    auto* holder = GameObject::Create("fountain");
    std::vector<GameObject*> looks;
    auto* objects = holder->AddComponent<InteractableGameobjects>();
    for (const char* name : {"dry", "flowing"}) {
        looks.push_back(GameObject::Create(name, holder));
        objects->_variants.push_back({name, Engine::ObjectPtr<GameObject>(looks.back())});
    }
    objects->SetState(1);
    EXPECT_FALSE(looks[0]->ActiveSelf());
    EXPECT_TRUE(looks[1]->ActiveSelf());
    // An index past the last variant hides all looks but leaves the current variant as it was, so
    // code reading CurrentVariant still gets "flowing".
    objects->SetState(5);
    EXPECT_FALSE(looks[0]->ActiveSelf());
    EXPECT_FALSE(looks[1]->ActiveSelf()) << "beyond the variants none is shown";
    EXPECT_EQ(objects->CurrentVariant().Get(), looks[1]);
    // The looks here are bare objects without a renderer, which is what the warning reports; the
    // crossfade test below makes the same call with sprites in place.
    objects->SetInteractablesVariantsObjects();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Renderers in children not present in fountain"));

    auto* boat = GameObject::Create("boat");
    auto* dock = GameObject::Create("dock");
    dock->GetTransform()->SetPosition({5, -2, 0});
    auto* position = boat->AddComponent<InteractablePosition>();
    position->_variants = {{"dock", Engine::ObjectPtr<Engine::Transform>(dock->GetTransform())}};
    position->_changeStateAnimationType = ChangeStateAnimationEnum::Tween;
    position->AnimateState(0, 1.0f);
    RunFor(1.05);
    EXPECT_EQ(boat->GetTransform()->Position(), (Vector3{5, -2, 0}));
    position->_changeStateAnimationType = ChangeStateAnimationEnum::CrossFade;
    // The boat goes back to the origin first; otherwise it would already stand at the dock and the
    // check could not tell whether the crossfade moved it.
    boat->GetTransform()->SetPosition({});
    position->AnimateState(0, 1.0f);
    RunFor(1.05);
    EXPECT_EQ(boat->GetTransform()->Position(), (Vector3{})) << "a crossfade moves nothing";

    auto* vane = GameObject::Create("vane");
    // From 350 to 10 degrees the short way is 20 degrees through 360, so halfway the angle is near
    // 0. The long way would pass through 180 instead.
    vane->GetTransform()->SetLocalRotationZ(350);
    auto* rotation = vane->AddComponent<InteractableRotation>();
    rotation->_variants = {{"east", {0, 0, 10}}};
    rotation->_changeStateAnimationType = ChangeStateAnimationEnum::Tween;
    rotation->AnimateState(0, 1.0f);
    RunFor(0.5);
    const float midway = vane->GetTransform()->RotationZ();
    EXPECT_TRUE(midway > 355 || midway < 5) << "the shortest way, through 360: " << midway;
    RunFor(0.55);
    // Adding 360 before fmod brings equal angles to one value: 370 and -350 both come out as 10.
    EXPECT_NEAR(std::fmod(vane->GetTransform()->RotationZ() + 360.0f, 360.0f), 10, 1e-3);
}

TEST_F(InteractableTest, ColoursFadesAndEffectPairs) {
    auto* sprite = GameObject::Create("awning")->AddComponent<Engine::SpriteRenderer>();
    auto* colour = sprite->GetGameObject()->AddComponent<InteractableColor>();
    colour->_variants = {{"red", {1, 0, 0, 1}}, {"blue", {0, 0, 1, 1}}};
    colour->Reset();
    colour->SetStatePreview(1);
    EXPECT_EQ(sprite->GetColor(), Color::White()) << "a preview shows nothing";
    colour->SetState(0);
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0, 0, 1}));
    // The preview stores blue without showing it. The tween below is asked for index 0, which is
    // red, and still has to end at blue, so a caller must store the wanted state before animating.
    colour->SetStatePreview(1);
    colour->_changeStateAnimationType = ChangeStateAnimationEnum::Tween;
    colour->AnimateState(0, 1.0f);
    RunFor(1.05);
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 1, 1})) << "a tween goes to the stored colour, not the indexed one";

    auto material = Engine::Material::Create("cloth");
    material->SetColor("_ColorTint", Color::White());
    auto* mesh = GameObject::Create("cloth")->AddComponent<Engine::MeshRenderer>();
    mesh->SetSharedMaterial(material);
    auto* meshColour = mesh->GetGameObject()->AddComponent<InteractableColor>();
    meshColour->_variants = {{"ochre", {0.8f, 0.6f, 0.25f, 1}}};
    // Reset finds the colour property the mesh's material has. The material to write to is
    // assigned by hand after it, and SetState then writes the variant's colour into that property.
    meshColour->Reset();
    EXPECT_EQ(meshColour->_materialColorProp, "_ColorTint");
    meshColour->_material = material;
    meshColour->SetState(0);
    EXPECT_EQ(material->GetColor("_ColorTint"), (Color{0.8f, 0.6f, 0.25f, 1}));

    auto* fadeObject = GameObject::Create("bridge");
    auto* bridge = fadeObject->AddComponent<Engine::SpriteRenderer>();
    auto* fadable = fadeObject->AddComponent<Fadable>();
    fadable->spriteRenderer.Reset(bridge);
    auto* fade = fadeObject->AddComponent<InteractableFade>();
    fade->_variants = {{"shown", false}, {"faded", true}};
    // The empty second entry shows that a missing fadable is skipped and does not keep the others
    // from fading.
    fade->_fadables = {Engine::ObjectPtr<Fadable>(fadable), Engine::ObjectPtr<Fadable>()};
    fade->SetState(1);
    EXPECT_FLOAT_EQ(bridge->Alpha(), 0);
    fade->_changeStateAnimationType = ChangeStateAnimationEnum::Tween;
    // The 3 s passed here do not stretch the fade: after 0.55 s the sprite is already fully
    // visible.
    fade->AnimateState(0, 3.0f);
    RunFor(0.55);
    EXPECT_FLOAT_EQ(bridge->Alpha(), 1) << "a fadable's fade lasts its own 0.5 s";

    auto* pairs = GameObject::Create("flags")->AddComponent<InteractableAnimationEffect>();
    auto* up = AddProbe("up");
    auto* wave = AddProbe("wave");
    auto* down = AddProbe("down");
    // A variant holds one or two effects. SetState first plays all of them with false, then the
    // chosen variant's first effect with true, so "up" gets both calls and "wave" only the false
    // one. AnimateState is what plays the second effect with true.
    pairs->_variants = {
        {"down", Engine::ObjectPtr<Effects::BaseEffect>(down), {}, false},
        {"up", Engine::ObjectPtr<Effects::BaseEffect>(up), Engine::ObjectPtr<Effects::BaseEffect>(wave), false}};
    pairs->SetState(1);
    EXPECT_EQ(Calls("down"), (std::vector<std::string>{"Play(false)"}));
    EXPECT_EQ(Calls("wave"), (std::vector<std::string>{"Play(false)"}));
    EXPECT_EQ(Calls("up"), (std::vector<std::string>{"Play(false)", "Play(true)"}));
    pairs->_variants[1].autoreset = true;
    pairs->AnimateState(1, 1.0f);
    EXPECT_EQ(CountOf("down", "Play(false)"), 1u) << "an autoreset variant leaves the others";
    EXPECT_EQ(CountOf("wave", "Play(true)"), 1u);
    pairs->SetState(7);
    EXPECT_EQ(Calls("down").size(), 1u) << "out of range: nothing";
}

// The start delay is 0.5 s. With a duration of 2 s the new look appears at 0.5 s, the old one is
// out at 0.5 + 1 = 1.5 s and the new one is fully in at 0.5 + 2 = 2.5 s. The checks below fall
// just before or after these moments.
TEST_F(InteractableTest, CrossfadesWaitTheirStartDelayThenFadeTheOldLookOutAndTheNewOneIn) {
    auto* holder = GameObject::Create("hedges");
    auto* objects = holder->AddComponent<InteractableGameobjects>();
    std::vector<Engine::SpriteRenderer*> sprites;
    for (const char* name : {"overgrown", "round"}) {
        auto* look = GameObject::Create(name, holder);
        sprites.push_back(look->AddComponent<Engine::SpriteRenderer>());
        objects->_variants.push_back({name, Engine::ObjectPtr<GameObject>(look)});
    }
    // Called once both looks have their sprites, and before the first state is set, so the
    // crossfade has renderers whose alpha it can drive.
    objects->SetInteractablesVariantsObjects();
    objects->SetState(0);
    objects->_changeStateAnimationType = ChangeStateAnimationEnum::CrossFade;
    objects->AnimateState(1, 2.0f);
    RunFor(0.45);
    EXPECT_FLOAT_EQ(sprites[0]->Alpha(), 1) << "nothing before the start delay";
    EXPECT_FALSE(sprites[1]->GetGameObject()->ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(sprites[1]->GetGameObject()->ActiveSelf()) << "the new look shows, from alpha 0";
    EXPECT_LT(sprites[1]->Alpha(), 0.1f);
    RunFor(0.9);
    EXPECT_TRUE(sprites[0]->GetGameObject()->ActiveSelf());
    EXPECT_LT(sprites[0]->Alpha(), 0.1f) << "the old look is out after half the duration";
    RunFor(0.1);
    EXPECT_FALSE(sprites[0]->GetGameObject()->ActiveSelf()) << "then the state is set";
    RunFor(1.0);
    EXPECT_NEAR(sprites[1]->Alpha(), 1, 1e-3) << "the new look is in after the whole duration";

    auto* awning = GameObject::Create("awning")->AddComponent<Engine::SpriteRenderer>();
    auto* colour = awning->GetGameObject()->AddComponent<InteractableColor>();
    colour->_variants = {{"red", {1, 0, 0, 1}}, {"blue", {0, 0, 1, 1}}};
    colour->Reset();
    colour->_changeStateAnimationType = ChangeStateAnimationEnum::CrossFade;
    colour->AnimateState(1, 1.0f);
    RunFor(0.45);
    EXPECT_EQ(awning->GetColor(), Color::White());
    // 0.45 + 1.1 = 1.55 s, just past the 0.5 s delay plus the 1 s duration.
    RunFor(1.1);
    EXPECT_EQ(awning->GetColor(), (Color{0, 0, 1, 1})) << "a crossfade goes to the indexed colour and sets it";
    colour->_changeStateAnimationType = ChangeStateAnimationEnum::Curve;
    colour->_customCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The preview and the index name the same variant here, so the result does not show which of
    // the two a curve follows.
    colour->SetStatePreview(0);
    colour->AnimateState(0, 1.0f);
    RunFor(1.05);
    EXPECT_EQ(awning->Material().MainColor(), (Color{1, 0, 0, 1})) << "a curve tweens the renderer's own material";
    EXPECT_EQ(awning->GetColor(), (Color{1, 0, 0, 1})) << "and sets the state at its end";
}

TEST_F(InteractableTest, AssetsGoToTheObjectsOwnPartsByKind) {
    auto* go = GameObject::Create("sign");
    // The object stays inactive until its variants are filled, so the component wakes fully
    // configured.
    go->SetActive(false);
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    auto* assets = go->AddComponent<InteractableAssetObject>();
    auto gilded = Engine::Material::Create("gilded");
    // The kind of the asset decides which part of the object is set: a sprite name goes to the
    // sprite, a material to the renderer's shared material, and an empty entry changes nothing.
    assets->_variants = {
        {"old", SpriteAssetName{"sign_old"}}, {"new", SpriteAssetName{"sign_new"}}, {"gold", gilded}, {"none", {}}};
    go->SetActive(true);
    assets->SetState(1);
    EXPECT_EQ(sprite->Sprite(), "sign_new");
    assets->SetState(2);
    EXPECT_EQ(sprite->SharedMaterial(), gilded);
    EXPECT_EQ(sprite->Sprite(), "sign_new") << "a material leaves the sprite";
    assets->SetState(9);
    EXPECT_EQ(sprite->SharedMaterial(), gilded) << "beyond the variants the current one is applied again";
    // No animation type was chosen, so this also covers the default one: the asset changes at half
    // of the 1 s duration.
    assets->AnimateState(0, 1.0f);
    RunFor(0.45);
    EXPECT_EQ(sprite->Sprite(), "sign_new");
    RunFor(0.1);
    EXPECT_EQ(sprite->Sprite(), "sign_old") << "set after half the duration";
    assets->SetState(3);
    EXPECT_EQ(sprite->Sprite(), "sign_old") << "no asset: nothing";
}

} // namespace
} // namespace Corvella::Tillora::Testing
