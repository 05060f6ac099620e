#pragma once

// A scene component that runs one root state machine for as long as it is enabled. Each enable starts a new
// run: it waits until the machine of the previous run has fully ended, then makes a fresh state context and
// a fresh root state through the state factory, initializes it when it asks for that, executes it, waits
// for its stop work and disposes the context. Disabling or destroying the component cancels the current
// run. Runs are numbered; every step is traced on the component's logger with its run.
//
// The component finds its services through the nearest IServiceProvider component on its object or its
// parents (the logger factory and the state factory are required there). Errors of a run never reach the
// engine's callbacks: cancellations are silent, other failures are written once to the engine console.
//
//   class LobbyStateMachineAdapter final : public StateMachineAdapter<LobbyRootState, LobbyRootState::Args> {};

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "framework/states/IStateFactory.h"
#include "framework/states/StateContext.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace Corvella::States {

class StateMachineAdapterBase : public Engine::Behaviour {
public:
    StateMachineAdapterBase(const StateMachineAdapterBase& other);
    StateMachineAdapterBase& operator=(const StateMachineAdapterBase&) = delete;
    ~StateMachineAdapterBase() override;

protected:
    StateMachineAdapterBase();

    void OnEnable() override;
    void OnDisable() override;

    virtual const std::type_info& RootStateType() const = 0;
    virtual std::shared_ptr<IState> CreateRootState(IStateFactory& factory,
                                                    const std::shared_ptr<IInitializeContext>& context) = 0;

private:
    struct Runs;

    std::shared_ptr<Logging::ILogger> Logger();
    std::shared_ptr<IServiceProvider> FindServiceProvider();
    void CancelAndDisposeStateMachineCts();
    void StartStateMachine(std::int32_t run);
    Task<> ExecuteStateMachine(std::int32_t run, CancellationToken cancellationToken);

    static Task<> WaitForPreviousStateMachineAndRun(std::shared_ptr<Runs> runs, Engine::ObjectPtr<Engine::Object> self,
                                                    StateMachineAdapterBase* adapter, std::int32_t run,
                                                    std::shared_ptr<CancellationTokenSource> source);
    static Task<> RunRootState(std::shared_ptr<Logging::ILogger> logger, std::int32_t run,
                               std::shared_ptr<StateContext> context, std::shared_ptr<IState> root,
                               CancellationToken cancellationToken);

    std::shared_ptr<Runs> runs_;
};

template <typename TStateMachine, typename TArgs> class StateMachineAdapter : public StateMachineAdapterBase {
protected:
    const std::type_info& RootStateType() const override { return typeid(TStateMachine); }
    std::shared_ptr<IState> CreateRootState(IStateFactory& factory,
                                            const std::shared_ptr<IInitializeContext>& context) override {
        return factory.Create<TStateMachine, TArgs>(context, TArgs{});
    }
};

} // namespace Corvella::States
