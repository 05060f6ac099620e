/*
 * Runs a root state for as long as the component is enabled. Enabling starts a numbered run with
 * its own cancellation source; disabling or destroying the component cancels it. A new run first
 * waits for the state machine of the previous one, so a quick disable and enable does not make two
 * of them overlap. The run then finds a service provider in the hierarchy, creates the root state,
 * initializes and executes it, waits for its stop work and disposes its context. The bookkeeping
 * lives in a shared Runs object, which a run can still use after the component is gone.
 */
#include "framework/states/StateMachineAdapter.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/states/IAsyncInitializable.h"
#include "framework/states/TypeNames.h"
#include "platform/engine/Debug.h"

#include <typeindex>

namespace Corvella::States {

// The state of the runs, shared with the runs themselves, which may outlive the component's callbacks.
struct StateMachineAdapterBase::Runs {
    // The source of the latest run, or null when it has been cancelled or has ended.
    std::shared_ptr<CancellationTokenSource> appStateMachineCts;
    // The state machine now running, possibly that of an already cancelled run; not valid when
    // there is none.
    Task<> stateMachineTask;
    std::shared_ptr<Logging::ILogger> logger;
    std::int32_t runCounter = 0;
};

namespace {

// The service provider component, for as long as it exists; no services once it has been destroyed.
class ComponentServiceProvider final : public IServiceProvider {
public:
    ComponentServiceProvider(IServiceProvider& provider, Engine::Component& component)
        : provider_(&provider), component_(&component) {}

    ServiceObject GetServiceObject(std::type_index type) override {
        // Both pointers lead to the same object, so the raw one may be used only while the tracked
        // one says that the component exists.
        return component_ ? provider_->GetServiceObject(type) : ServiceObject{};
    }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

private:
    IServiceProvider* provider_;
    Engine::ObjectPtr<Engine::Component> component_;
};

// For places where an error is already on its way: a disposal error is logged and can't replace
// it.
void DisposeQuietly(StateContext& context) {
    try {
        context.Dispose();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace

StateMachineAdapterBase::StateMachineAdapterBase() : runs_(std::make_shared<Runs>()) {}

// A copy starts idle, with no run of its own.
StateMachineAdapterBase::StateMachineAdapterBase(const StateMachineAdapterBase& other)
    : Behaviour(other), runs_(std::make_shared<Runs>()) {}

StateMachineAdapterBase::~StateMachineAdapterBase() {
    CancelAndDisposeStateMachineCts();
}

// The nearest provider wins: the components of this object are tried in index order, then those of
// its parent, and so on up to the root.
std::shared_ptr<IServiceProvider> StateMachineAdapterBase::FindServiceProvider() {
    for (auto* object = GetGameObject(); object; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            auto* component = object->GetComponentAt(i);
            if (auto* provider = dynamic_cast<IServiceProvider*>(component)) {
                return std::make_shared<ComponentServiceProvider>(*provider, *component);
            }
        }
    }
    throw InvalidOperationException("No service provider found for " + TypeNames::ShortName(typeid(*this)));
}

std::shared_ptr<Logging::ILogger> StateMachineAdapterBase::Logger() {
    // The logger is kept after the first success. If the lookup throws, nothing is stored and the
    // next call tries again.
    if (!runs_->logger) {
        auto provider = FindServiceProvider();
        auto factory = ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(*provider);
        runs_->logger = factory->CreateLogger(TypeNames::ShortName(typeid(*this)));
    }
    return runs_->logger;
}

void StateMachineAdapterBase::OnEnable() {
    runs_->runCounter += 1;
    StartStateMachine(runs_->runCounter);
}

void StateMachineAdapterBase::OnDisable() {
    // Getting the logger throws when no provider is found; that must not keep the run from being
    // cancelled.
    try {
        Logger()->LogTrace("OnDisabled - cancelling state machine - run {run}", runs_->runCounter);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    CancelAndDisposeStateMachineCts();
}

void StateMachineAdapterBase::CancelAndDisposeStateMachineCts() {
    // The field is cleared before Cancel, which may resume the run at once. The run then no longer
    // finds its source there and leaves the disposal to this method.
    if (auto source = std::exchange(runs_->appStateMachineCts, nullptr)) {
        try {
            source->Cancel();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        source->Dispose();
    }
}

void StateMachineAdapterBase::StartStateMachine(std::int32_t run) {
    CancelAndDisposeStateMachineCts();
    // Linked to the component's destruction, so that ends the run too.
    auto source = std::make_shared<CancellationTokenSource>(
        CancellationTokenSource::CreateLinkedTokenSource(DestroyCancellationToken()));
    runs_->appStateMachineCts = source;
    // The handler is empty because the run logs its own failures.
    Forget(WaitForPreviousStateMachineAndRun(runs_, Engine::ObjectPtr<Engine::Object>(this), this, run, source),
           [](std::exception_ptr) {});
}

// Works on the shared Runs and on its parameters, since the component may be destroyed while it
// waits. The raw adapter pointer may be used only after self has been checked, with no await in
// between.
Task<> StateMachineAdapterBase::WaitForPreviousStateMachineAndRun(std::shared_ptr<Runs> runs,
                                                                  Engine::ObjectPtr<Engine::Object> self,
                                                                  StateMachineAdapterBase* adapter, std::int32_t run,
                                                                  std::shared_ptr<CancellationTokenSource> source) {
    const CancellationToken token = source->Token();
    Task<> ownTask;
    if (runs->stateMachineTask.IsValid()) {
        try {
            // Waits for the end of the previous machine, not for its result, which its own run
            // reports. If run 2 is disabled while it waits for run 1, the wait ends through the
            // token and run 2 starts nothing.
            co_await TaskExtensions::WithCancellation(runs->stateMachineTask, token);
        } catch (...) {
        }
    }
    // Cancelled meanwhile, or the component is gone (destroying it cancels the run, too).
    if (!token.IsCancellationRequested() && self) {
        ownTask = adapter->ExecuteStateMachine(run, token);
        runs->stateMachineTask = ownTask;
        try {
            co_await ownTask;
        } catch (const OperationCanceledException&) {
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    // Clears the task only if it is still this run's. A run cancelled while waiting has no task
    // and leaves the earlier one in place, so run 3 still waits for run 1.
    if (ownTask.IsValid() && runs->stateMachineTask == ownTask) {
        runs->stateMachineTask = Task<>();
    }
    // A later run may have stored its own source by now, and that one must stay.
    if (runs->appStateMachineCts == source) {
        runs->appStateMachineCts = nullptr;
        source->Dispose();
    }
}

// Not a coroutine: the setup runs at once, and its errors come back as a failed task, so the
// caller handles them like errors of the run itself.
Task<> StateMachineAdapterBase::ExecuteStateMachine(std::int32_t run, CancellationToken cancellationToken) {
    try {
        auto logger = Logger();
        logger->LogTrace("ExecuteStateMachine (run = {run})", run);
        auto provider = FindServiceProvider();
        auto context = StateContext::Create(RootStateType(), provider);
        std::shared_ptr<IState> root;
        try {
            auto factory = ServiceProviderExtensions::GetRequiredService<IStateFactory>(*provider);
            root = CreateRootState(*factory, context);
            if (!root) {
                throw InvalidOperationException("The state factory returned no root state.");
            }
        } catch (...) {
            // The context made for this run is released here too, not left to the pool's good will.
            DisposeQuietly(*context);
            throw;
        }
        // From here on the context belongs to RunRootState, which works from its parameters alone
        // and touches no member of the component.
        return RunRootState(std::move(logger), run, std::move(context), std::move(root), std::move(cancellationToken));
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
}

Task<> StateMachineAdapterBase::RunRootState(std::shared_ptr<Logging::ILogger> logger, std::int32_t run,
                                             std::shared_ptr<StateContext> context, std::shared_ptr<IState> root,
                                             CancellationToken cancellationToken) {
    if (auto initializable = std::dynamic_pointer_cast<IAsyncInitializable>(root)) {
        std::exception_ptr failure;
        bool cancelled = false;
        try {
            co_await initializable->InitializeAsync(cancellationToken);
        } catch (const OperationCanceledException&) {
            failure = std::current_exception();
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            logger->LogTrace(cancelled ? "ExecuteStateMachine - initialization canceled - run {run}"
                                       : "ExecuteStateMachine - initialization failed - run {run}",
                             run);
            // Execute won't be reached, so the context is released here before the error goes on
            // to the caller.
            DisposeQuietly(*context);
            std::rethrow_exception(failure);
        }
        logger->LogTrace("ExecuteStateMachine - initialization finished - run {run}", run);
    }

    std::exception_ptr failure;
    try {
        // The command returned by the root state is dropped, as there is no machine above to apply
        // it.
        co_await root->Execute(context, cancellationToken);
        logger->LogTrace("ExecuteStateMachine - execution finished, awaiting stop - run {run}", run);
        const auto stop = context->StopAwaitable();
        if (stop.IsValid()) {
            // States may finish while their stop work still goes on; it has to end before the
            // context is disposed.
            co_await stop;
        }
        logger->LogTrace("ExecuteStateMachine - execution stopped - run {run}", run);
    } catch (const OperationCanceledException&) {
        // Cancellation through the run's own token is a normal end and falls through to the
        // disposal below. Cancellation from elsewhere counts as a failure.
        if (!cancellationToken.IsCancellationRequested()) {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    logger->LogTrace("ExecuteStateMachine - disposing state context - run {run}", run);
    if (failure) {
        DisposeQuietly(*context);
        std::rethrow_exception(failure);
    }
    // With no earlier error to protect, a failing disposal becomes the result of the run and is
    // logged by the caller.
    context->Dispose();
}

} // namespace Corvella::States
