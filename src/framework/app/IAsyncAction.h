#pragma once

// One unit of queued work. IAsyncAction<> gives no result, IAsyncAction<T> a result of T. Every action has a
// text form that names it in the queue's log lines.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <string>

namespace Corvella {

// Which shared queue an action goes to.
enum class AsyncActionPriority : std::int32_t { Background = 0, Foreground = 1, BackgroundLf = 2 };

// What every action has in common: its text form. Queues find actions through this base.
class IAsyncActionBase {
public:
    virtual ~IAsyncActionBase() = default;
    virtual std::string ToString() const = 0;
};

template <typename T = void> class IAsyncAction : public IAsyncActionBase {
public:
    using ResultType = T;
    virtual Task<T> InvokeAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella
