#pragma once

// A state: asynchronous work that completes with the next command for its machine. A state object runs
// once; the machine makes a new one for every GoTo it executes. A state may also be IAsyncInitializable;
// its InitializeAsync then runs before Execute.
//
// Whoever runs a state keeps the state object (and the context) alive until Execute's task has ended.

#include "framework/core/Task.h"
#include "framework/states/ICommand.h"

#include <memory>

namespace Corvella::States {

class IStateContext;

class IState {
public:
    virtual ~IState() = default;
    virtual Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::States
