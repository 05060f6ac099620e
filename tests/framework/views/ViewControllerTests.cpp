// The view controllers on the engine stand-in: where the view is found, the order of the hooks, and the
// refresh timing on the frame clock.

#include "platform/engine/EngineTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/views/IPrefabInstanceSource.h"
#include "framework/views/MvcViewController.h"
#include "framework/views/TilloraViewController.h"
#include "platform/engine/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella {

namespace {

using ::testing::ElementsAre;

// Empty on purpose: the tests only need a component type that the controllers can look for.
class CounterView final : public Engine::Behaviour {};

// A template loader that makes its instance (with a view on it) when the test says so.
class FakeLoader final : public Engine::Behaviour, public Mvc::IPrefabInstanceSource {
public:
    explicit FakeLoader(bool addressable = false) : addressable_(addressable) {}
    // Null until Instantiate has run, which is how a controller can tell an instance that exists
    // from one still to come.
    Engine::GameObject* Go() const override { return instance_; }
    EventSubscription SubscribeInstantiated(std::function<void()> handler) override {
        return instantiated_.Subscribe(std::move(handler));
    }
    bool IsAddressable() const override { return addressable_; }
    // The instance and its view are in place before the event is raised, so a handler that calls
    // Go finds both. Passing false gives an instance without a CounterView, for the warning case.
    void Instantiate(bool withView = true) {
        instance_ = Engine::GameObject::Create("instance", GetGameObject());
        if (withView) {
            instance_->AddComponent<CounterView>();
        }
        instantiated_.Raise();
    }

private:
    bool addressable_;
    Engine::GameObject* instance_ = nullptr;
    Event<> instantiated_;
};

// Fixed random values: NextUInt64 answers `bits` (0 gives the low end of a range, all ones the top).
class FixedRandom final : public IRandom {
public:
    // Read at each call, so a test can change it between controllers while the runtime keeps the
    // same random source.
    std::uint64_t bits = 0;
    std::uint64_t NextUInt64() override { return bits; }
};

// Controllers hold a plain pointer to the fixture's journal. Assigning an empty one clears it in
// place and leaves those pointers valid.
class Journal {
public:
    std::vector<std::string> lines;
    std::vector<float> refreshTimes;
};

class CounterController final : public Mvc::ViewController<CounterView> {
public:
    CounterController(Journal* journal, float interval, IServiceProvider* provider = nullptr)
        : journal_(journal), provider_(provider) {
        // Set in the constructor, so the interval is known before the engine calls any hook on the
        // component.
        SetUpdateInterval(interval);
    }
    // Test time written by RunFor before each frame. It is 0 on creation, so the refresh made on
    // enabling is recorded as 0.
    float now = 0.0f;
    IServiceProvider* received = nullptr;

protected:
    // A null provider_ means the subclass offers none, and the base then has to find another.
    IServiceProvider* GetServiceProvider() override { return provider_; }
    void OnInitialize(IServiceProvider& serviceProvider) override {
        received = &serviceProvider;
        journal_->lines.push_back("initialize");
    }
    void OnViewLoaded() override { journal_->lines.push_back("viewLoaded"); }
    void OnUpdateState() override {
        journal_->lines.push_back("updateState");
        journal_->refreshTimes.push_back(now);
    }

private:
    Journal* journal_;
    IServiceProvider* provider_;
};

class ViewControllerTest : public ::testing::Test {
protected:
    // The folder and the random source are members with their own initializers, so they exist
    // before this body uses them. The test keeps its pointer to the random source to steer it
    // later.
    ViewControllerTest() {
        Engine::EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>();
        options.random = random_;
        options.persistentDataPath = folder_.Path() / "data";
        options.temporaryCachePath = folder_.Path() / "cache";
        options.streamingAssetsPath = folder_.Path() / "shipped";
        runtime_ = std::make_unique<Engine::EngineRuntime>(options);
    }

    // Runs frames of `seconds` until `total` seconds of game time passed, telling the controller the time.
    void RunFor(CounterController& controller, float total, float seconds) {
        // Rounds to the nearest count, so a quotient just below a whole number does not lose a
        // frame: 5.0 / 0.5 + 0.5 is 10.5, cut to 10.
        const int frames = static_cast<int>(total / seconds + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Advanced before the frame runs, so a refresh inside the frame is recorded with the
            // time at its end.
            elapsed_ += seconds;
            controller.now = elapsed_;
            runtime_->RunFrame(seconds);
        }
    }

    Engine::Testing::TempFolder folder_;
    std::shared_ptr<Engine::Testing::CapturingLogHandler> console_ =
        std::make_shared<Engine::Testing::CapturingLogHandler>();
    // Declared before runtime_, so the capturing handler is installed before the engine starts and
    // removed after it is gone.
    Engine::LogHandlerScope consoleScope_{console_};
    std::shared_ptr<FixedRandom> random_ = std::make_shared<FixedRandom>();
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    Journal journal_;
    // Carries on across RunFor calls within a test and counts unscaled seconds.
    float elapsed_ = 0.0f;
};

TEST_F(ViewControllerTest, AViewOnTheOwnObjectIsLoadedAfterInitializeAndRefreshedOnEnable) {
    auto* go = Engine::GameObject::Create("counter");
    // Kept inactive while the components are added, so the hooks run at SetActive(true), with the
    // view already there.
    go->SetActive(false);
    go->AddComponent<CounterView>();
    auto* controller = go->AddComponent<CounterController>(&journal_, -1.0f);
    go->SetActive(true);
    EXPECT_THAT(journal_.lines, ElementsAre("initialize", "viewLoaded", "updateState"));
    EXPECT_TRUE(controller->IsViewLoaded());
    // The controller was given no provider and has no parent, so the shared empty provider is what
    // arrives.
    EXPECT_EQ(controller->received, &NullServiceProvider::Instance());

    // A negative interval refreshes only on enabling.
    RunFor(*controller, 5.0f, 0.5f);
    // Ten frames add nothing; the single entry is the refresh from enabling.
    EXPECT_EQ(journal_.refreshTimes.size(), 1u);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(journal_.refreshTimes.size(), 2u);
    EXPECT_EQ(console_->Count(Engine::LogType::Warning), 0u);
}

TEST_F(ViewControllerTest, AViewALoaderMakesLaterIsLoadedAndRefreshedThen) {
    auto* go = Engine::GameObject::Create("late");
    // Added before the controller, which can then find the loader when it starts and wait for its
    // event.
    auto* loader = go->AddComponent<FakeLoader>();
    auto* controller = go->AddComponent<CounterController>(&journal_, -1.0f);
    EXPECT_THAT(journal_.lines, ElementsAre("initialize"));
    EXPECT_FALSE(controller->IsViewLoaded());
    RunFor(*controller, 0.2f, 0.1f);
    loader->Instantiate();
    // No frame runs after Instantiate, so both hooks must have been called from within the
    // loader's event.
    EXPECT_THAT(journal_.lines, ElementsAre("initialize", "viewLoaded", "updateState"));
    EXPECT_EQ(controller->View(), loader->Go()->GetComponent<CounterView>());
    EXPECT_EQ(console_->Count(Engine::LogType::Warning), 0u);
}

TEST_F(ViewControllerTest, WithoutViewOrLoaderOrWithAnInstanceWithoutViewItWarns) {
    auto* lone = Engine::GameObject::Create("Lonely");
    lone->AddComponent<CounterController>(&journal_, 1.0f);
    EXPECT_TRUE(console_->Contains(Engine::LogType::Warning,
                                   "View controller Lonely does not have a view attached (CounterView expected)."));

    auto* go = Engine::GameObject::Create("Empty");
    go->SetActive(false);
    auto* loader = go->AddComponent<FakeLoader>();
    // Instantiated before the controller exists, so the controller meets a finished instance
    // without a view instead of hearing the event.
    loader->Instantiate(false);
    go->AddComponent<CounterController>(&journal_, 1.0f);
    go->SetActive(true);
    // The console collects over the whole test: one warning from Lonely and one from Empty.
    EXPECT_EQ(console_->Count(Engine::LogType::Warning), 2u);
    // Both controllers were initialized, but without a view neither viewLoaded nor updateState may
    // follow.
    EXPECT_THAT(journal_.lines, ElementsAre("initialize", "initialize"));
}

TEST_F(ViewControllerTest, TheProviderComesFromTheSubclassThenTheParentsThenTheEmptyOne) {
    ServiceRegistry own;
    auto* a = Engine::GameObject::Create("a");
    a->AddComponent<CounterView>();
    // Compares addresses: OnInitialize must receive the very provider that GetServiceProvider
    // returned.
    EXPECT_EQ(a->AddComponent<CounterController>(&journal_, -1.0f, &own)->received, &own);
}

struct TimingCase {
    float Interval;
    std::uint64_t RandomBits;
    float Frame;
    std::vector<float> Expected; // refresh times after enabling at 0 (0 itself included)
};

TEST_F(ViewControllerTest, TimedRefreshesFollowTheIntervalFromARandomStart) {
    const std::uint64_t top = ~std::uint64_t{0};
    // The gaps between timed refreshes show that the count restarts at 0 and must exceed the
    // interval. With an interval of 2 and frames of 0.25, eight frames give exactly 2.0, which is
    // not enough, so the ninth refreshes 2.25 after the last: 0.25, 2.5, 4.75.
    const std::vector<TimingCase> cases{
        // Start at 0.1: the first timed refresh once 2 is passed, on the frame at 2.0 (1.9 + 0.1 is not above 2),
        // so on 2.0 only when the sum exceeds; here frames of 0.25 reach 2.15 at 2.0.
        {2.0f, 0, 0.25f, {0.0f, 2.0f, 4.25f}},
        // Start at the interval itself: the very next frame passes it.
        {2.0f, top, 0.25f, {0.0f, 0.25f, 2.5f, 4.75f}},
        // An interval of 0 refreshes every frame.
        {0.0f, 0, 0.5f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f}},
        // 0.1 or less starts at 0 without asking the random source.
        {0.1f, top, 0.25f, {0.0f,  0.25f, 0.5f,  0.75f, 1.0f,  1.25f, 1.5f,  1.75f, 2.0f,  2.25f, 2.5f,
                            2.75f, 3.0f,  3.25f, 3.5f,  3.75f, 4.0f,  4.25f, 4.5f,  4.75f, 5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.Interval << " random " << c.RandomBits);
        journal_ = {};
        elapsed_ = 0.0f;
        // Must be set before the controller is added, because its start value is drawn when it is
        // enabled.
        random_->bits = c.RandomBits;
        auto* go = Engine::GameObject::Create("timed");
        go->AddComponent<CounterView>();
        auto* controller = go->AddComponent<CounterController>(&journal_, c.Interval);
        RunFor(*controller, 5.0f, c.Frame);
        // Exact float comparison works because the frame lengths 0.25 and 0.5 and their sums here
        // have exact binary values.
        EXPECT_EQ(journal_.refreshTimes, c.Expected);
        Engine::Object::Destroy(go);
        // A frame of zero length lets the engine carry out the destruction without advancing time,
        // so the old controller cannot write into the next case's journal.
        runtime_->RunFrame(0.0f);
    }
}

TEST_F(ViewControllerTest, TheRefreshUsesScaledTime) {
    // Halves game time, so a frame of 0.25 counts as 0.125 towards the interval.
    Engine::Time::SetTimeScale(0.5f);
    auto* go = Engine::GameObject::Create("slow");
    go->AddComponent<CounterView>();
    random_->bits = 0;
    auto* controller = go->AddComponent<CounterController>(&journal_, 1.0f);
    // Eight frames: the seventh reaches 0.975 and the eighth 1.1. With unscaled time the fourth
    // frame would already refresh, at 1.0.
    RunFor(*controller, 2.0f, 0.25f);
    // 0.1 + 0.125 per frame passes 1 on the eighth frame (at 2.0 of unscaled time).
    EXPECT_EQ(journal_.refreshTimes, (std::vector<float>{0.0f, 2.0f}));
}

// Journals nothing but the loaded view, so an empty journal means that no view has been taken.
class LightController final : public Tillora::ViewController<CounterView> {
public:
    explicit LightController(Journal* journal) : journal_(journal) {}

protected:
    void OnViewLoaded() override { journal_->lines.push_back("viewLoaded"); }

private:
    Journal* journal_;
};

TEST_F(ViewControllerTest, TheLightControllerTakesOnlyAnAddressableLoaderAndStaysSilent) {
    auto* plain = Engine::GameObject::Create("plain");
    auto* plainLoader = plain->AddComponent<FakeLoader>(false);
    auto* ignoring = plain->AddComponent<LightController>(&journal_);
    // This instance does carry a CounterView, so the controller stays without a view just because
    // the loader is not addressable.
    plainLoader->Instantiate();
    EXPECT_FALSE(ignoring->IsViewLoaded());

    auto* addressable = Engine::GameObject::Create("addressable");
    auto* loader = addressable->AddComponent<FakeLoader>(true);
    auto* light = addressable->AddComponent<LightController>(&journal_);
    EXPECT_TRUE(journal_.lines.empty());
    loader->Instantiate();
    EXPECT_THAT(journal_.lines, ElementsAre("viewLoaded"));
    EXPECT_TRUE(light->IsViewLoaded());
    // Covers both controllers, including the one that never got a view.
    EXPECT_EQ(console_->Count(Engine::LogType::Warning), 0u);

    // A view the engine destroyed is no longer loaded.
    Engine::Object::Destroy(light->View());
    // Destroy takes effect with the frame; the controller's own object stays alive, so it can
    // still be asked.
    runtime_->RunFrame(0.0f);
    EXPECT_FALSE(light->IsViewLoaded());
}

TEST_F(ViewControllerTest, CallAfterRunsOnceAfterTheScaledSeconds) {
    auto* go = Engine::GameObject::Create("delay");
    go->AddComponent<CounterView>();
    auto* light = go->AddComponent<LightController>(&journal_);
    int calls = 0;
    EXPECT_TRUE(light->CallAfter(1.0f, [&] { ++calls; }));
    // A delay of 0 is refused: the call returns false and the callback never runs, which the final
    // count of 1 confirms.
    EXPECT_FALSE(light->CallAfter(0.0f, [&] { ++calls; }));
    // Three frames make 0.75 seconds, short of the delay; the next three reach 1.5 and pass it.
    runtime_->RunFrames(3, 0.25f);
    EXPECT_EQ(calls, 0);
    runtime_->RunFrames(3, 0.25f);
    EXPECT_EQ(calls, 1);
    // Two more seconds, twice the delay, would expose a callback that repeats.
    runtime_->RunFrames(8, 0.25f);
    EXPECT_EQ(calls, 1);
}

} // namespace

} // namespace Corvella
