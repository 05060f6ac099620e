// The task animations over the built-in templates of resources/farms/animations, read through the
// addressable catalogue and the layout loader like downloaded content, with the engine's tweens on a manual
// clock: every kind loaded, played and given back; the fade and clear-effect timings; two animations at once.

#include "farm/scene/animations/AnimationLayouts.h"
#include "farm/scene/animations/ClearEffectAnimationBehaviour.h"
#include "farm/scene/animations/FixAnimationBehaviour.h"
#include "farm/scene/animations/PublishedTaskAnimations.h"
#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/animations/VistaraAnimationsListHolder.h"

#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::ObjectPtr;

// The animations are taken from the resources folder the build passes in, so these tests cover the
// real templates and not copies written for testing.
const std::filesystem::path BuiltIn = std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms" / "animations";
constexpr const char* ListKey = "farms/animations/list";

// Gives each test a runtime with tweens and assets installed and the animation catalogue loaded.
// Tests usually publish the list, start an animation through it and step the clock, then look at
// the instance and at the reference count of its template.
class TaskAnimationTest : public Engine::Testing::EngineTest {
protected:
    TaskAnimationTest() {
        Engine::EngineTweens::Install(*runtime);
        const auto shipped = runtime->Options().streamingAssetsPath / "farms" / "animations";
        std::filesystem::create_directories(shipped);
        // The templates are copied into the runtime's streaming assets, from where the catalogue
        // is read. This has to happen before LoadCatalog, which opens the copied file.
        std::filesystem::copy(BuiltIn, shipped, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folder.Path() / "remote");
        assets = &Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
        // The catalogue names templates by key and path. The loader registered here is what turns
        // such a file into an object, so it is in place before any key is requested.
        AnimationLayouts::RegisterTemplates(*assets, AnimationLayouts::MakeLoader());
        assets->LoadCatalog(shipped / "animations.catalog.json");
    }
    ~TaskAnimationTest() override {
        // The runtime goes first, while assets and tweens are still installed, because objects
        // destroyed with it may yet give back templates or stop tweens. Left to the base class, it
        // would go only after both were uninstalled.
        runtime.reset();
        Engine::EngineAssets::Uninstall();
        Engine::EngineTweens::Uninstall();
    }

    // The farm scene's loader of the built-in list, woken and given frames to publish it.
    VistaraAnimationsListHolder* PublishBuiltInList() {
        GameObject* scene = GameObject::Create("scene");
        // Kept inactive until the loader has its list reference, since the loader starts loading
        // when it wakes.
        scene->SetActive(false);
        loader = scene->AddComponent<VistaraAnimationLoader>();
        loader->SetPrefabReference(Engine::AssetReference(ListKey));
        scene->SetActive(true);
        Frames(3);
        // Null if the list was not published within the three frames, which is why callers assert
        // on it before use.
        return VistaraAnimationLoader::Animations();
    }

    // What a task object does with an animation it asked for: switch it on at its spot, fit it and play.
    BaseAnimation* Start(VistaraAnimationsListHolder& holder, VistaraAnimation kind, float duration,
                         Engine::Vector3 from = {}, Engine::Vector3 to = {}) {
        BaseAnimation* got = nullptr;
        holder.LoadAndPlayAnimation(kind, [&got](BaseAnimation* animation) { got = animation; });
        // Loading needs frames but no time, so the frames have length 0 and the test's clock
        // starts with Play. For a kind that never answers the loop ends after five frames and null
        // is returned.
        for (int i = 0; i < 5 && got == nullptr; ++i) {
            Frame(0);
        }
        if (got != nullptr) {
            got->GetGameObject()->SetActive(true);
            // The instance arrives switched off and is activated first. Duration and points are
            // set before Play, which starts the effects with the values they have by then.
            got->GetTransform()->SetPosition({from.x, from.y, 0});
            got->SetDuration(duration);
            got->SetPoints(from, to);
            got->Play(false);
        }
        return got;
    }

    // Frames of `step` seconds up to `seconds` in all.
    void RunFor(float seconds, float step = 0.05f) {
        // Rounded and not cut off, as a float quotient may land just below a whole number and lose
        // a frame: 1.45 / 0.05 must give 29 frames, not 28.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) {
            Frame(step);
        }
    }

    // Owned by the installed assets, so it is valid until the destructor uninstalls them.
    Engine::AddressableAssets* assets = nullptr;
    // Set by PublishBuiltInList and owned by the scene object. Destroying that object is how a
    // test takes the list away.
    VistaraAnimationLoader* loader = nullptr;
};

// The kinds run one after another and many share a template. A reference count of exactly 1
// therefore also shows that the previous kind with the same key gave its template back.
TEST_F(TaskAnimationTest, EveryKindOfTheBuiltInListLoadsPlaysAndIsGivenBackWhenItSwitchesItselfOff) {
    VistaraAnimationsListHolder* holder = PublishBuiltInList();
    ASSERT_NE(holder, nullptr);
    struct Case {
        VistaraAnimation kind;
        const char* key; // "" for the kinds without a generic animation
        bool fades;      // the sprite form; else the effect form
    };
    const Case cases[] = {
        {VistaraAnimation::None, "", false},
        {VistaraAnimation::Axe, "farms/animations/dig", false},
        {VistaraAnimation::Clean, "farms/animations/sweep", false},
        {VistaraAnimation::Collect, "farms/animations/flash", true},
        {VistaraAnimation::Custom, "", false},
        {VistaraAnimation::Fix, "farms/animations/flash", true},
        {VistaraAnimation::Paint, "farms/animations/paint", true},
        {VistaraAnimation::CarRepair, "farms/animations/flash", true},
        {VistaraAnimation::Finding, "farms/animations/flash", true},
        {VistaraAnimation::Remove, "farms/animations/sweep", false},
        {VistaraAnimation::Dig, "farms/animations/dig", false},
        {VistaraAnimation::DigBack, "farms/animations/dig", false},
        {VistaraAnimation::Spray, "farms/animations/paint", true},
        {VistaraAnimation::Irrigation, "farms/animations/paint", true},
        {VistaraAnimation::Bulldozer, "farms/animations/sweep", false},
        {VistaraAnimation::Lawn_Mower, "farms/animations/sweep", false},
        {VistaraAnimation::Polishing, "farms/animations/flash", true},
    };
    for (const Case& c : cases) {
        const std::string name(ToString(c.kind));
        SCOPED_TRACE(name);
        BaseAnimation* animation = Start(*holder, c.kind, 2.0f, {4, 3, 0}, {6, 3, 0});
        if (std::string(c.key).empty()) {
            // A kind without a generic animation is answered by a warning and no callback, so a
            // caller must not wait for one.
            EXPECT_EQ(animation, nullptr);
            EXPECT_TRUE(log->Contains(LogType::Warning,
                                      name + " Fix animation is not implemented or not present in the dictinary!"));
            continue;
        }
        ASSERT_NE(animation, nullptr);
        // The two forms are told apart by their component: FixAnimationBehaviour fades sprites,
        // and the others are driven by effects.
        EXPECT_EQ(dynamic_cast<FixAnimationBehaviour*>(animation) != nullptr, c.fades);
        // Running instances are gathered under the holder's child "Playing", which ties them to
        // the life of the list.
        EXPECT_EQ(animation->GetGameObject()->Parent(), holder->GetGameObject()->FindChild("Playing"));
        EXPECT_EQ(assets->ReferenceCount(c.key), 1);
        // The raw pointer would dangle once the animation ends. An ObjectPtr turns false when its
        // object is destroyed, so the end can be tested.
        const ObjectPtr<GameObject> instance(animation->GetGameObject());
        // Time since Play is 1.0 s here and 2.1 s after the next run, on both sides of the 2.0 s
        // duration.
        RunFor(1.0f);
        EXPECT_TRUE(instance && instance->ActiveSelf()) << "still playing halfway";
        RunFor(1.1f);
        EXPECT_FALSE(instance) << "switched off and destroyed by the end";
        EXPECT_EQ(assets->ReferenceCount(c.key), 0) << "its template given back";
        EXPECT_EQ(holder->LiveAnimationCount(), 0u);
    }
    EXPECT_EQ(assets->ReferenceCount(ListKey), 1) << "the list itself stays while its loader lives";
    EXPECT_EQ(log->Count(LogType::Error), 0u);
    EXPECT_EQ(log->Count(LogType::Exception), 0u);
}

// With a duration of 2 s the fade-in fills the first second and the fade-out begins 0.3 s before
// the end. The fade-out itself lasts a second, so the object is switched off long before the
// sprites become transparent. The comments below give the time since Play.
TEST_F(TaskAnimationTest, TheFlashFadesInOverASecondStartsFadingOutAtOnePointSevenAndIsOffAtTwo) {
    VistaraAnimationsListHolder* holder = PublishBuiltInList();
    ASSERT_NE(holder, nullptr);
    BaseAnimation* animation = Start(*holder, VistaraAnimation::Fix, 2.0f);
    ASSERT_NE(animation, nullptr);
    const ObjectPtr<GameObject> instance(animation->GetGameObject());
    // Held as ObjectPtr like the instance, since the renderers are destroyed along with it.
    const ObjectPtr<Engine::SpriteRenderer> glow(instance->FindChild("Glow")->GetComponent<Engine::SpriteRenderer>());
    const ObjectPtr<Engine::SpriteRenderer> spark(instance->FindChild("Spark")->GetComponent<Engine::SpriteRenderer>());
    EXPECT_FLOAT_EQ(glow->Alpha(), 0.0f) << "starts transparent";
    RunFor(0.5f);
    // Wide bounds: partway through the fade the value depends on the easing curve, so the test
    // asks only that it lies between start and end.
    EXPECT_GT(glow->Alpha(), 0.2f);
    EXPECT_LT(glow->Alpha(), 1.0f);
    RunFor(0.3f); // 0.8 s
    EXPECT_LT(glow->Alpha(), 1.0f);
    RunFor(0.25f); // 1.05 s
    EXPECT_FLOAT_EQ(glow->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(spark->Alpha(), 1.0f);
    RunFor(0.6f); // 1.65 s
    EXPECT_FLOAT_EQ(glow->Alpha(), 1.0f) << "no fade-out before 1.7 s";
    RunFor(0.15f); // 1.8 s
    EXPECT_LT(glow->Alpha(), 1.0f);
    // 0.1 s into a fade of 1 s, so most of the opacity must be left. A fade squeezed into the
    // remaining 0.3 s would be noticeably further along.
    EXPECT_GT(glow->Alpha(), 0.5f) << "a one-second fade-out, cut short";
    RunFor(0.15f); // 1.95 s
    // An assertion and not an expectation, because the next line goes through the pointer.
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->ActiveSelf());
    RunFor(0.1f); // 2.05 s
    EXPECT_FALSE(instance);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/flash"), 0);
}

// The move waits 0.2 s and takes the rest of the 3 s, 2.8 s. At 1.5 s it has run for 1.3 s, which
// is 46 percent; at an even pace the broom would be near x = 11.9 on its way from 10 to 14.
TEST_F(TaskAnimationTest, TheSweepCarriesItsBroomFromTheStartPointTowardsTheEndPoint) {
    VistaraAnimationsListHolder* holder = PublishBuiltInList();
    ASSERT_NE(holder, nullptr);
    BaseAnimation* animation = Start(*holder, VistaraAnimation::Clean, 3.0f, {10, 5, 0}, {14, 5, 0});
    ASSERT_NE(animation, nullptr);
    const ObjectPtr<GameObject> instance(animation->GetGameObject());
    // A plain pointer into the instance, good only while the instance lives; it is not used after
    // the last run.
    Engine::Transform* broom = instance->FindChild("Broom")->GetTransform();
    Frame(0.05f);
    EXPECT_NEAR(broom->Position().x, 10, 1e-3) << "on the start point during the move's delay";
    RunFor(1.45f); // 1.5 s: halfway through a move of 2.8 s after 0.2 s
    EXPECT_GT(broom->Position().x, 11);
    EXPECT_LT(broom->Position().x, 14);
    EXPECT_NEAR(broom->Position().y, 5, 1e-3);
    // The stop's delay equals the fitted length of the move, 2.8 s, and does not include the
    // move's own delay. The instance is therefore gone at 2.9 s, before the asked 3 s are over.
    RunFor(1.4f); // 2.9 s: the stop fell due at 2.8 s
    EXPECT_FALSE(instance);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/sweep"), 0);
}

// Records plays and the settings the animation fits.
class NotedEffect final : public Effects::BaseEffect {
public:
    explicit NotedEffect(std::vector<std::string>* notes) : notes_(notes) {}
    NotedEffect(const NotedEffect&) = default;
    using BaseEffect::Play;
    // Each overload notes the object's name and the form it was called in, so the shared list
    // shows which effect played, in which order and in which direction.
    void Play() override { notes_->push_back(GetGameObject()->Name() + ":Play"); }
    void Play(bool forward) override {
        notes_->push_back(GetGameObject()->Name() + (forward ? ":Play(true)" : ":Play(false)"));
    }

private:
    // Not owned: the list belongs to the test and has to outlive the last play.
    std::vector<std::string>* notes_;
};

// Builds the effect form by hand from recording effects, attaching them step by step. This way the
// calls with a missing move or flip effect are covered along with the complete setup.
TEST_F(TaskAnimationTest, TheEffectFormFitsItsMoveFadeAndStopToTheDurationAndPlaysTheFlipBeforeTheFlow) {
    GameObject* root = GameObject::Create("clear");
    auto* clear = root->AddComponent<ClearEffectAnimationBehaviour>();
    std::vector<std::string> notes;
    auto effect = [&](const char* name) { return GameObject::Create(name, root)->AddComponent<NotedEffect>(&notes); };
    NotedEffect* move = effect("move");
    NotedEffect* fade = effect("fade");
    NotedEffect* stop = effect("stop");
    move->delay = 0.5f;
    fade->delay = 0.25f;
    // Values the fitting can be told by: the delay of 9 must be replaced, while the duration of 4
    // must survive.
    stop->delay = 9;
    stop->duration = 4;

    clear->SetDuration(3); // without a move effect: nothing is fitted
    EXPECT_FLOAT_EQ(fade->duration, 0);
    EXPECT_FLOAT_EQ(stop->delay, 9);

    clear->_moveEffect.Reset(move);
    clear->_fadeEffect.Reset(fade);
    clear->_stopEffect.Reset(stop);
    // The move keeps its delay and gets the rest, 3 - 0.5 = 2.5. The fade gets the whole 3 and
    // keeps its delay of 0.25. The stop waits 2.5, the same as the move's new length, and keeps
    // its own duration.
    clear->SetDuration(3);
    EXPECT_FLOAT_EQ(move->duration, 2.5f);
    EXPECT_FLOAT_EQ(move->delay, 0.5f);
    EXPECT_FLOAT_EQ(fade->duration, 3);
    EXPECT_FLOAT_EQ(fade->delay, 0.25f);
    EXPECT_FLOAT_EQ(stop->delay, 2.5f);
    EXPECT_FLOAT_EQ(stop->duration, 4);

    // The first Play has no flip effect yet and plays the flow alone. With one attached,
    // Play(false) and Play(true) pass their direction to the flip and then start the flow; Play()
    // without a direction skips the flip. That makes six notes.
    clear->_flowEffect.Reset(effect("flow"));
    clear->Play(true);
    clear->_flippEffect.Reset(effect("flip"));
    clear->Play(false);
    clear->Play(true);
    clear->Play();
    EXPECT_EQ(notes, (std::vector<std::string>{"flow:Play", "flip:Play(false)", "flow:Play", "flip:Play(true)",
                                               "flow:Play", "flow:Play"}));

    clear->PlayDelayed(1);
    // Nine frames stay short of the one-second delay and two more go past it, so exactly one note
    // is added.
    Frames(9);
    EXPECT_EQ(notes.size(), 6u);
    Frames(2);
    EXPECT_EQ(notes.back(), "flow:Play") << "the delayed play plays the flow alone";
    EXPECT_EQ(notes.size(), 7u);
}

TEST_F(TaskAnimationTest, TwoAnimationsAtOnceEachGiveBackOnlyTheirOwnTemplateAndInstance) {
    VistaraAnimationsListHolder* holder = PublishBuiltInList();
    ASSERT_NE(holder, nullptr);
    BaseAnimation* first = Start(*holder, VistaraAnimation::Fix, 2.0f);
    RunFor(0.5f);
    BaseAnimation* second = Start(*holder, VistaraAnimation::Fix, 2.0f);
    BaseAnimation* other = Start(*holder, VistaraAnimation::Paint, 4.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(other, nullptr);
    const ObjectPtr<GameObject> firstGo(first->GetGameObject());
    const ObjectPtr<GameObject> secondGo(second->GetGameObject());
    const ObjectPtr<GameObject> otherGo(other->GetGameObject());
    // Each running instance holds its own reference to the shared template, so the count drops by
    // one per finished animation and the template stays loaded for the newer one.
    EXPECT_EQ(assets->ReferenceCount("farms/animations/flash"), 2);
    EXPECT_EQ(holder->LiveAnimationCount(), 3u);

    RunFor(1.6f); // the first is over at 2.0 s, the second runs until 2.5 s
    EXPECT_FALSE(firstGo);
    ASSERT_TRUE(secondGo) << "the older animation's end does not take the newer one with it";
    EXPECT_TRUE(secondGo->ActiveSelf());
    EXPECT_EQ(assets->ReferenceCount("farms/animations/flash"), 1);

    RunFor(0.5f);
    EXPECT_FALSE(secondGo);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/flash"), 0);
    EXPECT_TRUE(otherGo);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/paint"), 1);

    // The list going away gives back what is still playing.
    Engine::Object::Destroy(loader->GetGameObject());
    // The destruction is carried out with the next frame. It has length 0, so the paint animation,
    // with almost 2 s left, cannot have ended by itself.
    Frame(0);
    EXPECT_EQ(VistaraAnimationLoader::Animations(), nullptr);
    EXPECT_FALSE(otherGo);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/paint"), 0);
    EXPECT_EQ(assets->ReferenceCount(ListKey), 0);
}

// A task object's request through the published list: the animation is switched on at the request's spot,
// fitted and played; the object's handle outlives the instance; without a published list nothing plays.
TEST_F(TaskAnimationTest, ATaskObjectsRequestPlaysThePublishedListsAnimationWhereAndAsItAsks) {
    PublishedTaskAnimations animations;
    GenericAnimationRequest request;
    // A request carries the kind as a plain number, so the enumerator is converted here and back
    // again by the receiver.
    request.kind = static_cast<std::int32_t>(VistaraAnimation::Fix);
    // The depth of 7 differs from the expected 0 on purpose: only x and y of the anchor may reach
    // the instance.
    request.position = {4, 3, 7};
    request.duration = 2;
    request.scale = 1.5f;
    int answers = 0;
    std::shared_ptr<IGenericTaskAnimation> playing;
    const auto ready = [&](std::shared_ptr<IGenericTaskAnimation> animation) {
        ++answers;
        playing = std::move(animation);
    };
    // A request made before a list is published is dropped and not kept for later. The count of
    // exactly 1 further down would otherwise also include this one.
    animations.LoadAndPlay(request, ready);
    Frames(3);
    EXPECT_EQ(answers, 0) << "no list published yet";

    VistaraAnimationsListHolder* holder = PublishBuiltInList();
    ASSERT_NE(holder, nullptr);
    animations.LoadAndPlay(request, ready);
    for (int i = 0; i < 5 && answers == 0; ++i) {
        Frame(0);
    }
    ASSERT_EQ(answers, 1);
    ASSERT_NE(playing, nullptr);
    // The request gives back a handle and not the object, so the instance is looked up as the
    // first child of "Playing".
    GameObject* instance = holder->GetGameObject()->FindChild("Playing")->GetChild(0);
    ASSERT_NE(instance, nullptr);
    const ObjectPtr<GameObject> alive(instance);
    EXPECT_TRUE(instance->ActiveSelf());
    const Engine::Vector3 at = instance->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_FLOAT_EQ(at.y, 3);
    EXPECT_FLOAT_EQ(at.z, 0) << "on the farm's plane, whatever the anchor's depth";
    EXPECT_FLOAT_EQ(instance->GetTransform()->LocalScale().y, 1.5f);
    RunFor(1.0f);
    EXPECT_TRUE(alive) << "plays for the asked duration";
    RunFor(1.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(assets->ReferenceCount("farms/animations/flash"), 0);
    playing->Stop(); // the task object stopping a finished animation changes nothing
}

TEST_F(TaskAnimationTest, ProblemsOfTheListAndOfLoadsAreLoggedAndGiveNoAnimation) {
    // The first file breaks off inside its component list and cannot be parsed. The second is
    // valid but has no animation component. Both streams are temporaries, closed at the end of
    // their statement, so the files are complete before the catalogue refers to them.
    std::ofstream(runtime->Options().streamingAssetsPath / "broken.json") << "{\"name\": \"Broken\", \"components\": [";
    std::ofstream(runtime->Options().streamingAssetsPath / "plain.json") << "{\"name\": \"Plain\"}";
    assets->AddCatalog(R"({"entries": [{"key": "broken", "path": "broken.json", "type": "prefab"},
                                       {"key": "plain", "path": "plain.json", "type": "prefab"}]})");
    GameObject* go = GameObject::Create("list");
    auto* holder = go->AddComponent<VistaraAnimationsListHolder>();
    // One entry per problem: a kind listed twice, a key the catalogue does not have, a reference
    // that is not valid, a template that cannot be read and one without an animation. "Spray" is
    // asked for below but is not listed.
    holder->animationsList = {{VistaraAnimation::Fix, Engine::AssetReference("farms/animations/flash")},
                              {VistaraAnimation::Fix, Engine::AssetReference("farms/animations/paint")},
                              {VistaraAnimation::Clean, Engine::AssetReference("not/in/catalogue")},
                              {VistaraAnimation::Paint, Engine::AssetReference("")},
                              {VistaraAnimation::Dig, Engine::AssetReference("broken")},
                              {VistaraAnimation::Axe, Engine::AssetReference("plain")}};
    struct Case {
        VistaraAnimation kind;
        LogType type;
        const char* text; // "" when the animation arrives
    };
    const Case cases[] = {
        {VistaraAnimation::Fix, LogType::Error, ""},
        {VistaraAnimation::Spray, LogType::Warning,
         "Spray Fix animation is not implemented or not present in the dictinary!"},
        {VistaraAnimation::Clean, LogType::Error, "Clean failed Loading. animation is null!"},
        {VistaraAnimation::Paint, LogType::Error, "Paint failed loading. Invalid operation handle!"},
        {VistaraAnimation::Dig, LogType::Error, "Dig failed Loading. animation is null!"},
        {VistaraAnimation::Axe, LogType::Error, "Axe has no animation component."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.kind)));
        BaseAnimation* got = nullptr;
        bool called = false;
        holder->LoadAndPlayAnimation(c.kind, [&](BaseAnimation* a) {
            called = true;
            got = a;
        });
        // Frames without time let the loads finish while the one animation that arrives stays at
        // its start.
        Frames(3, 0);
        if (std::string(c.text).empty()) {
            ASSERT_TRUE(called);
            EXPECT_NE(dynamic_cast<FixAnimationBehaviour*>(got), nullptr)
                << "a kind listed twice keeps its first entry";
        } else {
            // A failed load is reported in the log alone. The callback is not called with null, it
            // is not called at all.
            EXPECT_FALSE(called);
            EXPECT_TRUE(log->Contains(c.type, c.text));
        }
    }
    EXPECT_TRUE(log->Contains(LogType::Error, "Fix is listed twice"));
    // Failed loads must not keep their templates, whether the file could not be read or the loaded
    // object was of no use.
    EXPECT_EQ(assets->ReferenceCount("broken"), 0);
    EXPECT_EQ(assets->ReferenceCount("plain"), 0) << "a template without an animation is given back";
    // Only the "Fix" instance counts; the failed kinds leave nothing behind in the holder.
    EXPECT_EQ(holder->LiveAnimationCount(), 1u);
}

// The object has no sprites to fade, but the timed switch-off does not depend on them. Without it
// an empty template would stay on for good.
TEST_F(TaskAnimationTest, TheFlashWithoutSpritesWarnsAndStillSwitchesItselfOffOnTime) {
    GameObject* go = GameObject::Create("empty");
    auto* fix = go->AddComponent<FixAnimationBehaviour>();
    fix->SetDuration(1.0f);
    fix->Play();
    // The warning names the object, "empty", so that the faulty template can be found from the
    // log.
    EXPECT_TRUE(log->Contains(LogType::Warning, "There is no Sprites in prefab empty. Check the prefab."));
    RunFor(0.95f);
    EXPECT_TRUE(go->ActiveSelf());
    RunFor(0.1f);
    // Checked through the plain pointer, as the object is switched off but not destroyed: here no
    // list holder owns the animation and clears it away.
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(fix->RunningTweens(), 0u) << "everything killed with the stop";
}

} // namespace
} // namespace Corvella::Tillora
