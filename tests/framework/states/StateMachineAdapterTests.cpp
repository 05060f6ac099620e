/*
 * Runs StateMachineAdapter components inside an engine runtime and checks how their life steers
 * the state machine behind them. Enabling a component starts a numbered run, disabling or
 * destroying it cancels that run, and a new run waits until the one before has ended. Work that
 * resumes on the main thread needs frames, so a test changes something, calls Frames() and then
 * compares. It reads the outcome from the controller's events, the adapter's log through Trace(),
 * the context counters and the exceptions written to the console.
 */
#include "ScreenFakes.h"
#include "StateTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/states/StateMachineAdapter.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Receives what the engine would write to its console, so that a test can assert on errors that no
// caller is there to catch.
class ConsoleRecorder final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        lines.push_back(Engine::Debug::Format(format, args));
    }
    void LogException(std::exception_ptr error, const Engine::Object*) override {
        // Stored as text, so the tests can search for the message without rethrowing.
        exceptions.push_back(ExceptionToString(error));
    }
    std::vector<std::string> lines;
    std::vector<std::string> exceptions;
};

// The scene's service provider component, over a registry the test fills.
class ServicesBehaviour final : public Engine::Behaviour, public IServiceProvider {
public:
    ServiceObject GetServiceObject(std::type_index type) override {
        // Until a registry is assigned, the component answers with an empty service object instead
        // of dereferencing null.
        return registry ? registry->GetServiceObject(type) : ServiceObject{};
    }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
    std::shared_ptr<ServiceRegistry> registry;
};

// Has no content; it is the argument half of the pair under which the root states are registered.
struct RunnerArgs {};

class RunnerRootState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};

class FailingInitRootState final : public ControlledState, public IAsyncInitializable {
public:
    using ControlledState::ControlledState;
    Task<> InitializeAsync(CancellationToken) override {
        // The error comes back in a failed task and is not thrown from the call, so it surfaces
        // where the initialization is awaited.
        return Task<>::FromException(std::make_exception_ptr(IOException("root assets missing")));
    }
};

// One adapter class for each root; the class name serves as the log category that Trace() is asked
// for.
class TestAdapter final : public StateMachineAdapter<RunnerRootState, RunnerArgs> {};
class FailingInitAdapter final : public StateMachineAdapter<FailingInitRootState, RunnerArgs> {};

class StateMachineAdapterTest : public ::testing::Test {
protected:
    StateMachineAdapterTest() {
        // Process id and test name make the folder unique, so tests running side by side do not
        // share data.
        folder = std::filesystem::temp_directory_path() /
                 ("tillora_states_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(3);
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);

        auto made = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        // The pair holds the factory to register and the recorder to read from; both rest on the
        // clock that the runtime uses too.
        recorder = made.second;
        registry->Add<Logging::ILoggerFactory>(made.first);
        registry->Add<IStateFactory>(std::static_pointer_cast<IStateFactory>(factory));
        registry->Add<Controller>(controller);
        AddRoot<RunnerRootState>();
        AddRoot<FailingInitRootState>();

        screen = Engine::GameObject::Create("Screen");
        // The provider sits on the parent object and the adapter is added to the child, so finding
        // services depends on the search going up the hierarchy.
        screen->AddComponent<ServicesBehaviour>()->registry = registry;
        holder = Engine::GameObject::Create("Runner", screen);
        // Inactive before any component is added, so that adding an adapter does not start a run
        // yet; AddRunner() activates the object afterwards.
        holder->SetActive(false);
    }
    ~StateMachineAdapterTest() override {
        // The order matters: states that still wait are cancelled first, then frames let the
        // machines wind down, and after that the runtime goes. Without the runtime nothing would
        // pump their continuations. The folder is removed last.
        controller->CancelAll();
        Frames();
        runtime.reset();
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    template <typename TRoot> void AddRoot() {
        factory->Add<TRoot, RunnerArgs>([](const std::shared_ptr<IInitializeContext>& context, const RunnerArgs&) {
            auto controller = ServiceProviderExtensions::GetRequiredService<Controller>(*context);
            // The controller comes from the context's services, and the event is noted ahead of
            // the construction, so "RunnerRoot.ctor" appears for each run that gets as far as
            // creating its root.
            controller->events.push_back(TypeNames::StateName(typeid(TRoot)) + ".ctor");
            return std::make_shared<TRoot>(context, controller);
        });
    }

    template <typename TAdapter> TAdapter* AddRunner() {
        auto* adapter = holder->AddComponent<TAdapter>();
        holder->SetActive(true); // first activation: the first run starts
        return adapter;
    }

    // Every await that resumes on the main thread waits for the next frame's pump.
    void Frames(int count = 10) {
        // Ten frames leave room for a chain of several awaits, each of which can cost one frame.
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(0.1f);
        }
    }

    // Returns the messages of one category in the order they were logged, whatever their level.
    std::vector<std::string> Trace(const std::string& category) const {
        std::vector<std::string> out;
        for (const auto& entry : recorder->Entries()) {
            if (entry.Category == category) {
                out.push_back(entry.Message);
            }
        }
        return out;
    }

    std::filesystem::path folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ConsoleRecorder> console = std::make_shared<ConsoleRecorder>();
    // Declared after console because it is built from it, and in place before the constructor's
    // body creates the runtime, so messages from the start-up are caught as well.
    Engine::LogHandlerScope consoleScope{console};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<StateFactory> factory = std::make_shared<StateFactory>();
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    Engine::GameObject* screen = nullptr;
    Engine::GameObject* holder = nullptr;
};

TEST_F(StateMachineAdapterTest, EnableDisableEnable_RunsTheSecondMachineOnlyAfterTheFirstHasEnded) {
    auto* adapter = AddRunner<TestAdapter>();
    Frames();
    ASSERT_TRUE(controller->IsRunning("RunnerRoot"));
    // A copy, because the second run stores its own token under the same key.
    const auto firstToken = controller->tokens.at("RunnerRoot");

    adapter->SetEnabled(false);
    adapter->SetEnabled(true); // in the same frame, while machine 1 is still winding down
    EXPECT_TRUE(firstToken.IsCancellationRequested());
    Frames();

    ASSERT_TRUE(controller->IsRunning("RunnerRoot"));
    EXPECT_FALSE(controller->tokens.at("RunnerRoot").IsCancellationRequested());
    // At most one root was active at a time, so the two runs did not overlap, even though
    // disabling and enabling happened within one frame.
    EXPECT_EQ(controller->maxActive, 1);
    EXPECT_THAT(controller->events, ElementsAre("RunnerRoot.ctor", "RunnerRoot.execute", "RunnerRoot.cancelled",
                                                "RunnerRoot.ended", "RunnerRoot.ctor", "RunnerRoot.execute"));
    // Run 2 reports its start after run 1 has disposed its context; enabling the component alone
    // does not write that line.
    EXPECT_THAT(Trace("TestAdapter"),
                ElementsAre("ExecuteStateMachine (run = 1)", "OnDisabled - cancelling state machine - run 1",
                            "ExecuteStateMachine - disposing state context - run 1", "ExecuteStateMachine (run = 2)"));
    EXPECT_TRUE(console->exceptions.empty());
}

TEST_F(StateMachineAdapterTest, DisableDuringTheWait_EndsTheNewRunBeforeItMakesAContext) {
    auto* adapter = AddRunner<TestAdapter>();
    Frames();
    // Taken after run 1 has its context, so any further rise of Taken would come from run 2.
    const auto before = StateContext::Counters();

    adapter->SetEnabled(false);
    adapter->SetEnabled(true);
    adapter->SetEnabled(false); // run 2 is still waiting for machine 1
    Frames();

    EXPECT_EQ(StateContext::Counters().Taken, before.Taken);
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1); // machine 1's context
    // There is no "ExecuteStateMachine (run = 2)" line, since run 2 was cancelled while it waited.
    // The number is used up all the same, which is why the next run is 3.
    EXPECT_THAT(Trace("TestAdapter"),
                ElementsAre("ExecuteStateMachine (run = 1)", "OnDisabled - cancelling state machine - run 1",
                            "OnDisabled - cancelling state machine - run 2",
                            "ExecuteStateMachine - disposing state context - run 1"));

    adapter->SetEnabled(true); // nothing is left running: run 3 starts at once
    // No frame is run between enabling and this check: with no earlier run to wait for, the root
    // starts within SetEnabled().
    EXPECT_TRUE(controller->IsRunning("RunnerRoot"));
    EXPECT_THAT(Trace("TestAdapter").back(), "ExecuteStateMachine (run = 3)");
}

TEST_F(StateMachineAdapterTest, RootEndingNormally_WaitsForItsStopWorkAndDisposesTheContext) {
    AddRunner<TestAdapter>();
    Frames();
    TaskCompletionSource<> stopWork;
    std::vector<std::string> journal;
    // The controller holds the context weakly, so lock() is needed to reach it.
    auto rootContext = controller->contexts.at("RunnerRoot").lock();
    ASSERT_NE(rootContext, nullptr);
    rootContext->AddStopAwaitable(stopWork.Task());
    rootContext->Resources().Add([&] { journal.push_back("released"); });
    // Lets go of the strong reference, so that the test does not prolong the life of the context.
    rootContext.reset();

    controller->Complete("RunnerRoot", Commands::GoBack());
    Frames();
    // The root is finished but its stop work is not: the run stays at "awaiting stop", and the
    // resource is still held.
    EXPECT_THAT(Trace("TestAdapter"), ElementsAre("ExecuteStateMachine (run = 1)",
                                                  "ExecuteStateMachine - execution finished, awaiting stop - run 1"));
    EXPECT_TRUE(journal.empty());
    stopWork.SetResult();
    Frames();

    EXPECT_THAT(Trace("TestAdapter"), ElementsAre("ExecuteStateMachine (run = 1)",
                                                  "ExecuteStateMachine - execution finished, awaiting stop - run 1",
                                                  "ExecuteStateMachine - execution stopped - run 1",
                                                  "ExecuteStateMachine - disposing state context - run 1"));
    EXPECT_THAT(journal, ElementsAre("released"));
    EXPECT_TRUE(console->exceptions.empty());
}

TEST_F(StateMachineAdapterTest, FailingInitialization_IsTracedDisposedOnceAndWrittenToTheConsole) {
    const auto before = StateContext::Counters();
    AddRunner<FailingInitAdapter>();
    Frames();

    // This path writes no "disposing state context" line. That the context was disposed can be
    // seen from the counters below: one taken, one returned.
    EXPECT_THAT(Trace("FailingInitAdapter"),
                ElementsAre("ExecuteStateMachine (run = 1)", "ExecuteStateMachine - initialization failed - run 1"));
    ASSERT_EQ(console->exceptions.size(), 1u);
    EXPECT_THAT(console->exceptions[0], HasSubstr("root assets missing"));
    EXPECT_EQ(StateContext::Counters().Taken - before.Taken, 1);
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1);
}

TEST_F(StateMachineAdapterTest, RootEndingWithItsOwnCancellation_FailsTheRunQuietly) {
    AddRunner<TestAdapter>();
    Frames();
    // The source is taken out by hand, because the test wants the state to end cancelled, neither
    // with a command as through Complete() nor with an error.
    auto source = controller->running.at("RunnerRoot");
    controller->running.erase("RunnerRoot");

    source.TrySetCanceled(); // the run's token is not cancelled
    Frames();

    EXPECT_TRUE(console->exceptions.empty());
    // The run skips "execution finished" and goes straight to disposing. A cancellation counts as
    // a quiet end even if it did not come from the run's own token, so the console stays empty.
    EXPECT_THAT(Trace("TestAdapter"),
                ElementsAre("ExecuteStateMachine (run = 1)", "ExecuteStateMachine - disposing state context - run 1"));
}

TEST_F(StateMachineAdapterTest, MissingStateFactory_FailsTheRunAndReleasesItsContext) {
    // Registers a null pointer in place of the fixture's factory, so the required service is
    // missing when the run asks for it.
    registry->Add<IStateFactory>(std::shared_ptr<IStateFactory>());
    const auto before = StateContext::Counters();
    AddRunner<TestAdapter>();
    Frames();

    ASSERT_EQ(console->exceptions.size(), 1u);
    EXPECT_THAT(console->exceptions[0],
                HasSubstr("Required service of type Corvella::States::IStateFactory does not exist"));
    // The context is taken before the factory is looked up, so this failure too has to give it
    // back.
    EXPECT_EQ(StateContext::Counters().Taken - before.Taken, 1);
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1);
}

TEST_F(StateMachineAdapterTest, FailingRootCreation_ReleasesWhatTheRootRegisteredOnItsContext) {
    struct BrokenRootState final : IState {
        // Is not reached, because the constructor registered below throws.
        Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken) override { return {}; }
    };
    class BrokenAdapter final : public StateMachineAdapter<BrokenRootState, RunnerArgs> {};
    std::vector<std::string> journal;
    factory->Add<BrokenRootState, RunnerArgs>(
        [&](const std::shared_ptr<IInitializeContext>& context, const RunnerArgs&) -> std::shared_ptr<BrokenRootState> {
            // Registered before the throw. No root state exists that could release it, so the run
            // must dispose the context itself for "released" to appear.
            context->Resources().Add([&] { journal.push_back("released"); });
            throw InvalidDataException("bad scene setup");
        });

    AddRunner<BrokenAdapter>();
    Frames();

    EXPECT_THAT(journal, ElementsAre("released"));
    ASSERT_EQ(console->exceptions.size(), 1u);
    EXPECT_THAT(console->exceptions[0], HasSubstr("bad scene setup"));
}

TEST_F(StateMachineAdapterTest, DestroyingTheRunner_CancelsItsRunAndReleasesTheContext) {
    AddRunner<TestAdapter>();
    Frames();
    // Run 1 already has its context here, so the difference of 1 below is that context coming
    // back.
    const auto before = StateContext::Counters();
    const auto token = controller->tokens.at("RunnerRoot");

    Engine::Object::Destroy(holder);
    // The frames are run after the component is gone: the run has to finish its clean-up without
    // it, down to the last trace line.
    Frames();

    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(controller->active, 0);
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1);
    EXPECT_TRUE(console->exceptions.empty());
    EXPECT_EQ(Trace("TestAdapter").back(), "ExecuteStateMachine - disposing state context - run 1");
}

TEST_F(StateMachineAdapterTest, RunnerWithoutServiceProvider_FailsItsRunOnTheConsole) {
    // Has no parent with a ServicesBehaviour, and is active from the start, so the run begins when
    // the component is added and fails for lack of a provider.
    auto* lonely = Engine::GameObject::Create("Lonely");
    lonely->AddComponent<TestAdapter>();
    Frames();

    ASSERT_EQ(console->exceptions.size(), 1u);
    EXPECT_THAT(console->exceptions[0], HasSubstr("No service provider found for TestAdapter"));
}

TEST_F(StateMachineAdapterTest, LobbyRunner_RunsTheLobbyUnderFramesAndStopsWithTheComponent) {
    auto updates = std::make_shared<UpdateDispatcher>(std::make_shared<ManualClock>());
    auto placements = std::make_shared<FakePlacements>();
    auto badge = std::make_shared<FakeBadge>();
    // Registers the application's own screen states, so the lobby runs with its real transitions
    // and just the services around it are fakes.
    ScreenStates::Register(*factory);
    registry->Add<IUpdateProvider>(updates);
    registry->Add<IPlacementCollection>(placements);
    registry->Add<IInAppMessagesFeature>(std::make_shared<FakeInAppMessages>());
    registry->Add<IInAppBadge>(badge);
    // Updates the dispatcher in every frame's Update phase, so states that subscribe to it make
    // progress under Frames().
    auto frameSystem = runtime->AddFrameSystem(Engine::FramePhase::Update, [updates] { updates->Update(); });

    auto* adapter = AddRunner<LobbyStateMachineAdapter>();
    Frames();
    placements->busy = true;
    Frames();
    adapter->SetEnabled(false);
    adapter->SetEnabled(true);
    // Run 1 had two rounds of ten frames, hence twenty here.
    Frames(20); // run 2 gets the frames run 1 had to reach the wait state

    // One load for each run: the second run builds its lobby anew and takes nothing over from the
    // first.
    EXPECT_EQ(badge->loads, 2);
    // Each run has an "initialization finished" line here, which the traces of TestAdapter lack:
    // the lobby has an initialization to wait for.
    EXPECT_THAT(Trace("LobbyStateMachineAdapter"),
                ElementsAre("ExecuteStateMachine (run = 1)", "ExecuteStateMachine - initialization finished - run 1",
                            "OnDisabled - cancelling state machine - run 1",
                            "ExecuteStateMachine - disposing state context - run 1", "ExecuteStateMachine (run = 2)",
                            "ExecuteStateMachine - initialization finished - run 2"));
    // The same three lines appear twice. Run 2 starts from LobbyIdle again and does not resume at
    // the wait state where run 1 was cancelled.
    EXPECT_THAT(Trace("LobbyRoot"),
                ElementsAre("Current command: GoTo(LobbyIdle)",
                            "Replaced `GoTo(LobbyIdle)` with `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(WaitPlacementsIdle)", "Current command: GoTo(LobbyIdle)",
                            "Replaced `GoTo(LobbyIdle)` with `GoTo(WaitPlacementsIdle)`.",
                            "Current command: GoTo(WaitPlacementsIdle)"));
    updates->Update();              // applies the requests made in the last frame
    EXPECT_EQ(updates->Count(), 1); // only run 2's wait state is subscribed
    EXPECT_TRUE(console->exceptions.empty());
}

} // namespace
} // namespace Corvella::States::Testing
