/*
 * Pins down what the engine runtime promises about a frame: how its clocks advance, in which order
 * posted callbacks, frame systems and components run, and when a quit or a shutdown takes effect.
 * Most tests register callbacks or small components that write to a shared journal, counter or
 * list, run frames, and compare the record. Frames are driven singly by Frame or RunFrame, or by
 * RunRealTime, which returns once something has asked to quit. The runtime is reached both through
 * the fixture's pointer and through static access, which fails when no runtime exists.
 */
#include "EngineTestSupport.h"

#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"

#include <thread>

namespace Corvella::Engine::Testing {
namespace {

using ::testing::ElementsAre;

class RuntimeTest : public EngineTest {};

TEST_F(RuntimeTest, Time_SeparatesScaledUnscaledAndRealTime) {
    Frame(0.5f);
    runtime->SetTimeScale(0.0f);
    // RunFrame is called directly, so the test's clock is not moved along as it is by Frame. Frame
    // 2 therefore adds 0.25 s to unscaled time (0.5 + 0.25 = 0.75), nothing to scaled time at
    // scale 0, and real time stays at 0.5.
    runtime->RunFrame(0.25f); // real time does not move
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_DOUBLE_EQ(Time::ScaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.75);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5, 1e-6);
    runtime->SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

// A frame runs its systems in place: a callback is never copied to be run, a system added during a pass (however many,
// so that the list grows) waits for the next pass, one ended while it runs keeps what it holds until it returns, and
// one ended by an earlier system of the pass does not run.
TEST_F(RuntimeTest, FrameSystems_RunInPlaceAndMayBeAddedOrEndedDuringTheirPass) {
    struct Counted {
        std::shared_ptr<int> copies;
        std::shared_ptr<int> calls;
        Counted(std::shared_ptr<int> copyCount, std::shared_ptr<int> callCount)
            : copies(std::move(copyCount)), calls(std::move(callCount)) {}
        // Only the copy constructor counts; a move leaves the number alone. Copies made while
        // registering are allowed, so the test takes its baseline afterwards and compares against
        // that.
        Counted(const Counted& other) : copies(other.copies), calls(other.calls) { ++*copies; }
        Counted(Counted&&) noexcept = default;
        void operator()() const { ++*calls; }
    };
    const auto copies = std::make_shared<int>(0);
    const auto calls = std::make_shared<int>(0);
    auto counted = runtime->AddFrameSystem(FramePhase::Update, Counted(copies, calls));
    const int copiesAtStart = *copies;

    std::vector<EventSubscription> added;
    int addedRuns = 0;
    auto adder = runtime->AddFrameSystem(FramePhase::Update, [&] {
        if (added.empty()) {
            // Added on the first pass only. They miss frame 1 and run in frames 2 and 3, which
            // gives the 2 * 64 = 128 runs.
            for (int i = 0; i < 64; ++i) {
                added.push_back(runtime->AddFrameSystem(FramePhase::Update, [&] { ++addedRuns; }));
            }
        }
    });

    EventSubscription self;
    auto held = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = held;
    int heldAfterEnd = 0;
    // Moving the pointer in makes the closure its only owner, so watched can expire only when the
    // closure is destroyed. Reading held after Dispose would touch freed memory if the system were
    // destroyed in the middle of its own call.
    self = runtime->AddFrameSystem(FramePhase::Update, [&self, &heldAfterEnd, held = std::move(held)] {
        self.Dispose();
        heldAfterEnd = *held; // still its own after the end
    });

    EventSubscription later;
    int laterRuns = 0;
    // Registered before the system it ends, so in frame 1 it runs first and the other must be
    // skipped in the same pass. The variable later is filled in by the next statement, before a
    // frame runs.
    auto ender = runtime->AddFrameSystem(FramePhase::Update, [&] { later.Dispose(); });
    later = runtime->AddFrameSystem(FramePhase::Update, [&] { ++laterRuns; });

    Frame();
    EXPECT_EQ(addedRuns, 0);
    EXPECT_EQ(heldAfterEnd, 7);
    EXPECT_TRUE(watched.expired()); // gone with the pass that ran it last
    EXPECT_EQ(laterRuns, 0);
    Frame();
    Frame();
    EXPECT_EQ(addedRuns, 2 * 64);
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(*copies, copiesAtStart);
}

TEST_F(RuntimeTest, FrameSystemsAndPostedCallbacks_RunAtTheirPlaceInTheFrame) {
    std::vector<std::string> order;
    class Probe : public Behaviour {
    public:
        explicit Probe(std::vector<std::string>* order) : order_(order) {}

    protected:
        void Update() override { order_->push_back("Update"); }
        void LateUpdate() override { order_->push_back("LateUpdate"); }

    private:
        std::vector<std::string>* order_;
    };
    GameObject::Create("p")->AddComponent<Probe>(&order);
    auto early = runtime->AddFrameSystem(FramePhase::EarlyUpdate, [&] { order.push_back("early"); });
    auto update = runtime->AddFrameSystem(FramePhase::Update, [&] { order.push_back("update"); });
    // Throws after noting itself: the exception is logged and the end-of-frame system still runs.
    auto late = runtime->AddFrameSystem(FramePhase::LateUpdate, [&] {
        order.push_back("late");
        throw std::runtime_error("system failed");
    });
    auto end = runtime->AddFrameSystem(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    std::thread::id postedOn;
    std::thread worker([&] {
        runtime->MainThreadContext().Post([&] {
            postedOn = std::this_thread::get_id();
            order.push_back("posted");
        });
    });
    // Joined before the frame, so the callback is already queued when frame 1 starts, and the
    // empty order shows that posting does not run it on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());

    Frame();
    EXPECT_THAT(order, ElementsAre("posted", "early", "Update", "update", "LateUpdate", "late", "end"));
    EXPECT_EQ(postedOn, std::this_thread::get_id());
    EXPECT_TRUE(log->Contains(LogType::Exception, "system failed"));

    order.clear();
    late.Dispose();
    early.Dispose();
    Frame();
    EXPECT_THAT(order, ElementsAre("Update", "update", "LateUpdate", "end"));
}

TEST_F(RuntimeTest, MainThreadOnlyCalls_FailFromOtherThreads) {
    EXPECT_TRUE(runtime->IsMainThread());
    EXPECT_EQ(SynchronizationContext::Current(), &runtime->MainThreadContext());
    bool threw = false;
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // process.
    std::thread worker([&] {
        try {
            GameObject::Create("x");
        } catch (const InvalidOperationException& e) {
            threw = std::string(e.what()).find("main thread") != std::string::npos;
        }
    });
    worker.join();
    EXPECT_TRUE(threw);
}

TEST_F(RuntimeTest, Quit_EndsTheRealTimeLoopAfterTheFrame) {
    class Quitter : public Behaviour {
    protected:
        void Update() override { Application::Quit(); }
    };
    GameObject::Create("q")->AddComponent<Quitter>();
    GameObject::Create("r")->AddComponent<Recorder>(&journal, "r");
    bool quitting = false;
    auto subscription = Application::Quitting().Subscribe([&] { quitting = true; });

    EXPECT_EQ(runtime->RunRealTime(), 0);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(runtime->IsShutDown());
    EXPECT_TRUE(quitting);
    // The recorder still gets its Update and LateUpdate although the quit was asked for during the
    // same frame; the shut-down calls follow.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:Quit",
                                     "r:OnDisable", "r:OnDestroy"));
    EXPECT_THROW(runtime->RunFrame(0.1f), InvalidOperationException);
}

// A chain of steps, each posted to the main thread by the one before (as awaited continuations are), runs
// before the next frame instead of one step per frame; the frames keep their pace.
TEST_F(RuntimeTest, RealTimeLoop_RunsWhatIsPostedBetweenFramesBeforeTheNextFrame) {
    // The steps are counted outside the component: the shut-down at the loop's end destroys it.
    class Chain : public Behaviour {
    public:
        Chain(EngineRuntime* runtime, int* steps) : runtime_(runtime), steps_(steps) {}

    protected:
        void Update() override {
            if (++updates_ == 1) {
                Step();
            }
        }

    private:
        void Step() {
            // Step 1 runs in the Update of frame 1 and steps 2 to 10 come from posts; the tenth
            // quits. The frame count stays at 1 only if the posts run between frames instead of
            // one in each.
            if (++*steps_ == 10) {
                Application::Quit();
                return;
            }
            runtime_->MainThreadContext().Post([this] { Step(); });
        }
        EngineRuntime* runtime_;
        int* steps_;
        int updates_ = 0;
    };
    runtime->SetTargetFrameRate(1);
    int steps = 0;
    GameObject::Create("c")->AddComponent<Chain>(runtime.get(), &steps);

    EXPECT_EQ(runtime->RunRealTime(), 0);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(RuntimeTest, ShutdownDuringAFrame_WaitsForTheFrameToEnd) {
    class Stopper : public Behaviour {
    protected:
        void Update() override { GetGameObject()->Runtime().Shutdown(); }
    };
    GameObject::Create("s")->AddComponent<Stopper>();
    GameObject::Create("r")->AddComponent<Recorder>(&journal, "r");
    // Drops what was written when the component was added (r:Awake and r:OnEnable), leaving what
    // the frame itself causes.
    journal.clear();
    Frame();
    EXPECT_TRUE(runtime->IsShutDown());
    EXPECT_THAT(journal, ElementsAre("r:Start", "r:Update", "r:LateUpdate", "r:Quit", "r:OnDisable", "r:OnDestroy"));
}

TEST_F(RuntimeTest, DeviceValues_ComeFromTheOptionsAndCanBeChanged) {
    // The old runtime is released first; assigning over it would build the second one while the
    // first still exists.
    runtime.reset();
    auto options = Options();
    options.systemMemorySize = 2499;
    options.deviceUniqueIdentifier = "device-1";
    runtime = std::make_unique<EngineRuntime>(options);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 2499);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "device-1");
    SystemInfo::SetGraphicsMemorySize(512);
    EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 512);
    EXPECT_EQ(Application::PersistentDataPath(), (folder.Path() / "data").string());
    EXPECT_EQ(Application::StreamingAssetsPath(), (folder.Path() / "shipped").string());

    // The seeded source gives the same draws for the same seed.
    std::vector<std::int32_t> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random::Range(0, 100));
        const float f = Random::Range(0.1f, 2.0f);
        EXPECT_GE(f, 0.1f);
        EXPECT_LE(f, 2.0f);
    }
    runtime.reset();
    options.random = std::make_shared<SeededRandom>(7);
    runtime = std::make_unique<EngineRuntime>(options);
    std::vector<std::int32_t> second;
    // The float draw is repeated for its effect alone: it moves the source on as the first loop
    // did, so the integers line up.
    for (int i = 0; i < 5; ++i) {
        second.push_back(Random::Range(0, 100));
        (void)Random::Range(0.1f, 2.0f);
    }
    EXPECT_EQ(first, second);
}

// A plain TEST without the fixture, since the fixture would create the runtime whose absence is
// checked here.
TEST(EngineRuntimeCurrent, NoRuntime_StaticAccessFails) {
    EXPECT_EQ(EngineRuntime::Current(), nullptr);
    EXPECT_THROW((void)Time::FrameCount(), InvalidOperationException);
    EXPECT_THROW(GameObject::Create("x"), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Engine::Testing
