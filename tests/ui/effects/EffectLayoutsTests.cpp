/*
 * Feeds deliberately faulty JSON layouts to the layout loader and checks that each is refused with
 * a message that points at the bad member. The fixture registers the effect components with its
 * own loader, and the parameterized test wraps one component at a time in the same small object
 * tree. Each case must throw InvalidDataException and leave the number of root objects as it was.
 */
#include "ui/effects/EffectLayouts.h"

#include "EffectTestSupport.h"
#include "framework/core/Exceptions.h"
#include "platform/ui/UILayoutLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Testing::EffectTest;
using json = nlohmann::json;

class EffectLayoutsTest : public EffectTest {
protected:
    EffectLayoutsTest() { EffectLayouts::Register(loader); }
    Engine::UI::UILayoutLoader loader;
};

// The name becomes the test's suffix, so it may hold only letters and digits and must be unique.
// The component is JSON text for one object, and the message needs to be only a part of the error.
struct BrokenCase {
    const char* name;
    const char* component;
    const char* message;
};

class BrokenMembers : public EffectLayoutsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMembers, RefuseTheLayoutNamingTheMember) {
    const BrokenCase& c = GetParam();
    // Root always has a child called Target without components, so a case can name a path that
    // exists but has no matching part, as well as one that leads nowhere.
    const json layout = json::parse(
        std::string(R"({"name": "Root", "children": [{"name": "Target"}], "components": [)") + c.component + "]}");
    const std::size_t roots = runtime->RootObjects().size();
    try {
        loader.Build(layout);
        // Reached only if Build accepts the layout; any other exception type also fails the test,
        // as it is not caught here.
        FAIL() << "accepted";
    } catch (const InvalidDataException& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // A frame passes before counting, so objects whose removal waits for the frame are gone too.
    Frame();
    EXPECT_EQ(runtime->RootObjects().size(), roots) << "nothing of it is left";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenMembers,
    ::testing::Values(
        BrokenCase{"PathToNothing", R"({"type": "ScaleTweenEffect", "transform": "Nowhere"})",
                   "Root.ScaleTweenEffect.transform: no matching component at 'Nowhere'"},
        BrokenCase{"VariantThatIsNoEffect", R"({"type": "BoolEffectVariants", "trueEffect": "Target"})",
                   "Root.BoolEffectVariants.trueEffect: no matching component at 'Target'"},
        BrokenCase{"WrongKindOfPart", R"({"type": "CanvasGroupOpacityTweenEffect", "canvasGroup": "Target"})",
                   "canvasGroup: no matching component"},
        BrokenCase{"NumberAsText", R"({"type": "RotateEffect", "duration": "long"})", "RotateEffect.duration"},
        BrokenCase{"UnknownLoopType", R"({"type": "RotateEffect", "loopType": "Sideways"})",
                   "unknown value 'Sideways'"},
        BrokenCase{"NotAnEase", R"({"type": "RotateEffect", "EaseType": 99})", "not an ease"},
        BrokenCase{"BadCurve", R"({"type": "RotateCurved", "curve": [[0]]})", "a key is [time, value]"},
        BrokenCase{"PathListNotAList", R"({"type": "ParticleArrayEffect", "PlacenemtEffects": "Target"})",
                   "expected a list of paths"},
        BrokenCase{"TooManyIterations", R"({"type": "DropShadow", "IterationsCount": 100000})",
                   "IterationsCount: expected a whole number from 0 to 64"},
        BrokenCase{"TooManyPooledObjects", R"({"type": "FireworksSystemFX", "instancesCount": 1000000})",
                   "instancesCount"},
        BrokenCase{"BadSkeletonData", R"({"type": "SkeletonAnimation", "data": {"animations": {"a": "x"}}})",
                   "SkeletonAnimation.data"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Corvella::Effects
