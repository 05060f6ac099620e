/*
 * Lets a test drive a state machine step by step on one thread. A test builds commands with GoTo
 * and starts a root machine through StartRoot; the factory then creates states that share the
 * fixture's Controller. An executing state stores its completion source there and stays suspended
 * until the test completes, fails or cancels it. Continuations may wait in the queue, so a test
 * pumps after such an action before it looks at events, counters or log entries. Teardown cancels
 * and pumps in turn, while the queue and the controller still exist.
 */
#pragma once

// Small harness for the state machine tests: a main-thread queue installed as the context, a recording
// logger factory on a manual clock, a state factory and a service registry; controllable test states whose
// completion the test decides.

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/Task.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/states/Commands.h"
#include "framework/states/IAsyncInitializable.h"
#include "framework/states/StateContext.h"
#include "framework/states/StateFactory.h"
#include "framework/states/StateMachine.h"
#include "framework/states/TypeNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::States::Testing {

// What the controlled states report and wait on. Every state registers itself under its name ("A" for
// AState) when it starts executing; the test completes it.
struct Controller {
    // One list for all states, so a test can compare the order across them. Entries are the state
    // name plus .ctor, .init, .execute, .cancelled or .ended.
    std::vector<std::string> events;
    // Keyed by name, so a second run of the same state replaces the earlier source. Complete, Fail
    // and CancelAll remove entries; cancellation through the token leaves the entry in place.
    std::map<std::string, TaskCompletionSource<CommandPtr>> running;
    std::map<std::string, TaskCompletionSource<>> initializations; // only states that ask for one
    std::map<std::string, std::exception_ptr> failOnCreate;
    std::map<std::string, CancellationToken> tokens;
    // Weak, so that recording a context does not keep it alive and a test can observe its release.
    std::map<std::string, std::weak_ptr<IStateContext>> contexts;
    int active = 0;    // controlled states executing right now
    int maxActive = 0; // the most that ever executed at once

    // Ends whatever is still waiting, so that no suspended state outlives the test.
    void CancelAll() {
        // Moved into a local first: a state that registers while the loop runs then changes the
        // member, not the map being iterated.
        auto running = std::move(this->running);
        for (auto& [name, source] : running) {
            source.TrySetCanceled();
        }
        auto initializations = std::move(this->initializations);
        for (auto& [name, source] : initializations) {
            source.TrySetCanceled();
        }
    }

    bool IsRunning(const std::string& name) const { return running.count(name) != 0; }
    void Complete(const std::string& name, CommandPtr command) {
        auto found = running.find(name);
        ASSERT_NE(found, running.end()) << name << " is not running";
        // Copied because the erase below destroys the map's own element.
        auto source = found->second;
        // Erased before the result is set, so that a state of the same name started in response
        // keeps its new entry.
        running.erase(found);
        source.TrySetResult(std::move(command));
    }
    // Same order of steps as Complete. The error comes out of the co_await in Run, which records
    // the end and passes it on to whoever awaits the state.
    void Fail(const std::string& name, std::exception_ptr error) {
        auto found = running.find(name);
        ASSERT_NE(found, running.end()) << name << " is not running";
        auto source = found->second;
        running.erase(found);
        source.TrySetException(std::move(error));
    }
};

// Argument type of the controlled states: it carries the controller from the GoTo command to the
// factory function, which hands it to the constructor.
struct Probe {
    std::shared_ptr<Controller> controller;
};

class ControlledState : public IState {
public:
    ControlledState(std::shared_ptr<IInitializeContext> context, std::shared_ptr<Controller> controller)
        : context_(std::move(context)), controller_(std::move(controller)) {}

    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override {
        // typeid on *this gives the most derived class, so an AState registers as "A" although
        // this code sits in the base.
        return Run(controller_, TypeNames::StateName(typeid(*this)), std::move(context), std::move(cancellationToken));
    }

protected:
    std::string Name() const { return TypeNames::StateName(typeid(*this)); }

    std::shared_ptr<IInitializeContext> context_;
    std::shared_ptr<Controller> controller_;

private:
    // Static, with its arguments by value: the coroutine frame owns all it needs and does not
    // touch the state object after a suspension.
    static Task<CommandPtr> Run(std::shared_ptr<Controller> controller, std::string name,
                                std::shared_ptr<IStateContext> context, CancellationToken token) {
        controller->events.push_back(name + ".execute");
        controller->tokens[name] = token;
        controller->contexts[name] = context;
        TaskCompletionSource<CommandPtr> source;
        // The map's copy and the local one complete the same task, which is how the test reaches
        // the co_await below.
        controller->running[name] = source;
        auto registration = token.Register([source, controller, name](const CancellationToken& t) {
            // Recorded before the source is cancelled, so ".cancelled" comes ahead of ".ended" in
            // the events.
            controller->events.push_back(name + ".cancelled");
            source.TrySetCanceled(t);
        });
        (void)context;
        // With one state executing, a second start raises active to 2 and maxActive to 2;
        // maxActive stays 2 after both end, so an overlap remains visible.
        controller->maxActive = std::max(controller->maxActive, ++controller->active);
        // Holds a failure or cancellation until active is lowered and ".ended" is recorded, so
        // every outcome of the await gets the same bookkeeping before the rethrow.
        std::exception_ptr error;
        CommandPtr command;
        try {
            command = co_await source.Task();
        } catch (...) {
            error = std::current_exception();
        }
        --controller->active;
        controller->events.push_back(name + ".ended");
        if (error) {
            std::rethrow_exception(error);
        }
        co_return command;
    }
};

// Also asks for an initialization, which the test completes through controller->initializations.
class InitializedState : public ControlledState, public IAsyncInitializable {
public:
    using ControlledState::ControlledState;
    // The source is stored before its task is returned, so the test can find it as soon as the
    // initialization is pending. The token is ignored: the task ends through the source, at the
    // latest by CancelAll.
    Task<> InitializeAsync(CancellationToken) override {
        controller_->events.push_back(Name() + ".init");
        TaskCompletionSource<> source;
        controller_->initializations[Name()] = source;
        return source.Task();
    }
};

class AState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
class BState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
class CState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
// The fixture constructor does not register this state or OtherSubState; a test that uses them
// calls RegisterControlled first.
class SubState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
class OtherSubState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
class SlowInitState final : public InitializedState {
public:
    using InitializedState::InitializedState;
};

// A machine built from a test's own initial sequence and idle command.
class TestRootState final : public StateMachine {
public:
    TestRootState(std::shared_ptr<IInitializeContext> context, std::vector<CommandPtr> initialSequence,
                  CommandPtr idleState)
        : StateMachine(std::move(context), std::move(initialSequence), std::move(idleState)) {}
};

// A nested machine, run by a parent through a GoTo.
struct NestedArgs {
    std::shared_ptr<std::function<std::vector<CommandPtr>()>> initialSequence;
};
class NestedStateMachine final : public StateMachine {
public:
    // Calls the sequence function during construction, so the commands are built when the nested
    // machine is created, not when the GoTo is written. Both the pointer and the function in args
    // must be set.
    NestedStateMachine(std::shared_ptr<IInitializeContext> context, const NestedArgs& args)
        : StateMachine(std::move(context), (*args.initialSequence)(), nullptr) {}
};

template <typename TState> CommandPtr GoTo(const std::shared_ptr<Controller>& controller) {
    return Commands::GoTo<TState>(Probe{controller});
}

class StateTest : public ::testing::Test {
protected:
    StateTest() {
        auto made = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggerFactory = made.first;
        recorder = made.second;
        services->Add<Logging::ILoggerFactory>(loggerFactory);
        services->Add<IStateFactory>(std::static_pointer_cast<IStateFactory>(factory));
        RegisterControlled<AState>();
        RegisterControlled<BState>();
        RegisterControlled<CState>();
        RegisterControlled<SlowInitState>();
        factory->Add<NestedStateMachine, NestedArgs>(
            [](const std::shared_ptr<IInitializeContext>& context, const NestedArgs& args) {
                return std::make_shared<NestedStateMachine>(context, args);
            });
    }

    // Pumping after the first CancelAll can let a machine move on and leave a new state waiting,
    // which the second CancelAll ends. stopAll reaches root machines that were started without a
    // cancellable token.
    ~StateTest() override {
        stopAll.Cancel();
        Pump();
        controller->CancelAll();
        Pump();
        controller->CancelAll();
        Pump();
    }

    template <typename TState> void RegisterControlled() {
        factory->Add<TState, Probe>([](const std::shared_ptr<IInitializeContext>& context, const Probe& probe) {
            const auto name = TypeNames::StateName(typeid(TState));
            // Recorded before the failure check, so a creation that is made to fail still shows
            // its ".ctor" entry.
            probe.controller->events.push_back(name + ".ctor");
            // Indexing adds a null exception_ptr for a name without an entry, and null means no
            // failure. A set entry stays, so later creations fail too until the test clears it.
            if (auto failure = probe.controller->failOnCreate[name]) {
                std::rethrow_exception(failure);
            }
            return std::make_shared<TState>(context, probe.controller);
        });
    }

    // Runs the posted continuations until nothing is left (bounded).
    void Pump(int rounds = 20) {
        // The bound keeps a test from hanging when continuations go on posting new ones.
        for (int i = 0; i < rounds; ++i) {
            if (queue.Pump() == 0) {
                break;
            }
        }
    }

    std::shared_ptr<StateContext> MakeContext(const std::type_info& type) {
        return StateContext::Create(type, services);
    }

    // Starts a root machine with its own context, as a runner would.
    Task<CommandPtr> StartRoot(std::vector<CommandPtr> initialSequence, CommandPtr idle = nullptr,
                               CancellationToken token = {}) {
        rootContext = MakeContext(typeid(TestRootState));
        root = std::make_shared<TestRootState>(rootContext, std::move(initialSequence), std::move(idle));
        // A default token cannot be cancelled, so stopAll takes its place and teardown can still
        // stop the machine.
        auto task = root->Execute(rootContext, token.CanBeCanceled() ? token : stopAll.Token());
        // Runs the work already posted, so the test gets the task back once the machine has
        // advanced as far as it can.
        Pump();
        return task;
    }

    // Matches the category exactly and keeps the recorder's order.
    std::vector<std::string> Messages(const std::string& category) const {
        std::vector<std::string> out;
        for (const auto& entry : recorder->Entries()) {
            if (entry.Category == category) {
                out.push_back(entry.Message);
            }
        }
        return out;
    }
    std::vector<Logging::RecordedLogEntry> Entries(const std::string& category) const {
        std::vector<Logging::RecordedLogEntry> out;
        for (const auto& entry : recorder->Entries()) {
            if (entry.Category == category) {
                out.push_back(entry);
            }
        }
        return out;
    }

    MainThreadQueue queue;
    // Declared after the queue it points to, so it is destroyed first and the context never refers
    // to a dead queue.
    SynchronizationContextScope scope{&queue};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<StateFactory> factory = std::make_shared<StateFactory>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<StateContext> rootContext;
    std::shared_ptr<TestRootState> root;
    CancellationTokenSource stopAll; // ends what a test leaves running
};

} // namespace Corvella::States::Testing
