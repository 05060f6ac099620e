#pragma once

// The context a state runs with: service lookup, things to release when the state is gone, the state's own
// logger, and (for Execute) the stop work that must finish before the next state executes. Constructors get
// it as IInitializeContext, Execute as IStateContext; both are the same object.

#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "framework/states/DisposableCollection.h"
#include "framework/states/ServiceProvider.h"

#include <memory>

namespace Corvella::States {

class IInitializeContext : public IServiceProvider {
public:
    virtual IDisposableRegistry& Resources() = 0;
    virtual std::shared_ptr<Logging::ILogger> Logger() = 0;
};

class IStateContext : public IInitializeContext {
public:
    // Adds stop work; an empty or already completed task is ignored.
    virtual void AddStopAwaitable(Task<> task) = 0;
};

} // namespace Corvella::States
