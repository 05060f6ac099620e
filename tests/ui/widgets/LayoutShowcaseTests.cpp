// The layout that holds every effect, scene part and widget component (it is also a seed of the layout fuzz
// target): every type is there, the references follow the copied tree, and it runs and goes without errors.

#include "ui/effects/DropShadow.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/FireworksSystemFX.h"
#include "ui/effects/ParticleEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/TransformTweenEffects.h"
#include "ui/widgets/WidgetLayouts.h"

#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Testing::EffectTest;
using json = nlohmann::json;

// Uses one loader for both sets of components, because the showcase layout mixes effect and widget
// types in one tree.
class LayoutShowcaseTest : public EffectTest {
protected:
    // Registration happens in the constructor, so the class names are known before a test body
    // builds anything.
    LayoutShowcaseTest() {
        EffectLayouts::Register(loader);
        Widgets::WidgetLayouts::Register(loader);
    }
    // The layout is not kept under the resources folder: the path steps up to its parent and down
    // into the fuzz corpus there, so the test needs that folder beside the resources.
    static std::filesystem::path Showcase() {
        return std::filesystem::path(TILLORA_RESOURCES_DIR) / ".." / "fuzz" / "ui_layout" / "corpus" /
               "effect_and_widget_components.json";
    }
    // Walks the tree depth first and gathers the component type names; a type placed several times
    // counts once. A node without components or children is read as having empty lists, while a
    // component without a type throws and fails the test.
    static void CollectTypes(const json& node, std::set<std::string>& types) {
        for (const json& c : node.value("components", json::array())) {
            types.insert(c.at("type").get<std::string>());
        }
        for (const json& child : node.value("children", json::array())) {
            CollectTypes(child, types);
        }
    }
    Engine::UI::UILayoutLoader loader;
};

TEST_F(LayoutShowcaseTest, TheShowcaseLayoutPlacesEveryComponentByClassNameAndRuns) {
    // The file is parsed once and serves twice: first as plain JSON for the list of names, then as
    // the source of the template.
    const json layout = Engine::UI::UILayoutLoader::ReadLayout(Showcase());
    std::set<std::string> types;
    CollectTypes(layout, types);
    // The names are looked up in the JSON and not in the built tree, so a type dropped from the
    // file is reported before anything is built. The check goes one way only: a type that is in
    // the layout but not in this list is not noticed, so a new component has to be added in both
    // places.
    for (const char* expected : {"CanvasGroupOpacityTweenEffect",
                                 "ImageColorTweenEffect",
                                 "ImageOpacityTweenEffect",
                                 "MeshOpacityTweenEffect",
                                 "ImageBlinkEffect",
                                 "HSBColorShaderEffect",
                                 "PixelDensityFromSizeEffect",
                                 "ParticleArrayEffect",
                                 "ParticleStateEffect",
                                 "PlayParticleEffect",
                                 "RectTransitionMove",
                                 "TransformMoveEffect",
                                 "PunchRectTransitionMove",
                                 "PunchTweenRotate",
                                 "RotateCurved",
                                 "RotateEffect",
                                 "RectParamsTween",
                                 "ScaleCurveEffect",
                                 "ScaleTweenEffect",
                                 "TranslateCurved",
                                 "SetOrderEffect",
                                 "SetOrderEffectAndTurn",
                                 "SetLayerEffectAndTurn",
                                 "ShaderFloatEffect",
                                 "SpriteOpacityTweenEffect",
                                 "SpriteOpacityTweenGroupEffect",
                                 "SkeletalSpritePlayEffect",
                                 "SkeletalPlayFadeEffect",
                                 "SkeletalColorEffect",
                                 "SkeletalPlayEffect",
                                 "SkeletalUIPlayEffect",
                                 "SkeletalUISpeedEffect",
                                 "UISkeletalColorEffect",
                                 "FireworksSystemFX",
                                 "DegradedDeactivateComponent",
                                 "UIButtonSwitcher",
                                 "UIButtonSwitcherObject",
                                 "DropShadow",
                                 "ScaleDependsCoefficient",
                                 "ButtonEventTrigger",
                                 "Set2ColorImage",
                                 "LabelStoreColor",
                                 "SpriteRenderer",
                                 "MeshRenderer",
                                 "ParticleSystemRenderer",
                                 "ParticleSystem",
                                 "SkeletonAnimation",
                                 "AnimatorComponent"}) {
        // This does not stop at the first failure, so one run names all the missing types.
        EXPECT_TRUE(types.contains(expected)) << expected << " is missing from the showcase layout";
    }

    // The layout is built as a template and then copied, because the copy is where references can
    // go wrong: each has to be moved from the template's object to the matching one in the new
    // tree.
    GameObject* templ = loader.BuildTemplate(layout);
    GameObject* live = GameObject::Instantiate(*templ, canvasObject);
    auto* row = live->GetComponentInChildren<ParticleArrayEffect>(true);
    ASSERT_NE(row, nullptr);
    // This stops the test on a wrong size, since the first element is indexed below.
    ASSERT_EQ(row->Effects.size(), 2u) << "the working row is built from the placed systems";
    EXPECT_EQ(row->Direction, ParticleArrayEffect::Directions::Backward);
    EXPECT_NE(row->Effects[0].system.Get(), nullptr);
    // A reference left pointing into the template would also be non-null, so only the ancestry
    // under the live root proves that it was moved to the copy.
    EXPECT_TRUE(row->Effects[0].system->GetTransform()->IsChildOf(*live->GetTransform()))
        << "references follow the copy";
    auto* play = live->GetComponentInChildren<SkeletalSpritePlayEffect>(true);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->animation_name, "peck");
    // This goes through the Effect reference to the skeleton behind it, so it covers both the
    // resolved reference and the skin name set on that other component.
    EXPECT_EQ(play->Effect->Skeleton().InitialSkinName(), "brown");
    auto* fireworks = live->GetComponentInChildren<FireworksSystemFX>(true);
    ASSERT_EQ(fireworks->explosionPrefabs.size(), 2u);
    auto* shadow = live->GetComponentInChildren<DropShadow>(true);
    // From here on one value of each kind is sampled: a vector, a sprite name, a material colour
    // and an enum given by the layout.
    EXPECT_EQ(shadow->EffectDistance(), (Engine::Vector2{2, -2}));
    auto* sprite = live->GetComponentInChildren<Engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->Sprite(), "star");
    EXPECT_EQ(sprite->SharedMaterial()->MainColor(), Engine::Color::White());
    auto* rotate = live->GetComponentInChildren<RotateEffect>(true);
    EXPECT_EQ(rotate->loopType, Engine::LoopType::Incremental);
    EXPECT_EQ(rotate->ToRotateVector, (Engine::Vector3{0, 0, 90}));

    // The frames let the copied components start and run their updates; the trail pool is looked
    // at only after them. Its three trails are a number of their own, not that of the two
    // explosion prefabs.
    Frames(30);
    EXPECT_EQ(fireworks->TrailPool().size(), 3u);
    // The copy and the template are separate trees, so each needs its own destruction. The copy
    // goes first, while the template it came from still exists.
    Engine::Object::DestroyImmediate(live);
    Engine::Object::DestroyImmediate(templ);
    // These frames run with both trees gone, so a tween or delayed call that still reaches for a
    // destroyed object gets the chance to fail before the log is read.
    Frames(30);
    // Only exception entries count here; warnings and plain errors in the log do not fail this
    // check.
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

} // namespace
} // namespace Corvella::Effects
