#pragma once

// WhenAll and WhenAny.
//
// WhenAll completes once every task has completed:
// - Faulted when any task faulted: Exception() is an AggregateException of every failure, in task order,
//   and awaiting it rethrows the first of them (the first faulted task's own error);
// - else Canceled when any task was cancelled;
// - else RanToCompletion, with the results in task order for tasks with results.
// An empty list gives a completed task.
//
// WhenAny completes with the first task to complete (whatever its outcome), as a value: it never faults
// itself. Tasks that are already complete win in list order. The others run on and are not observed.

#include "framework/core/Task.h"

#include <atomic>
#include <vector>

namespace Corvella {

namespace detail {

// Completes `result` as faulted or cancelled after every task completed; false when all succeeded.
bool TrySettleUnsuccessful(TaskStateBase& result, const std::vector<std::shared_ptr<TaskStateBase>>& completed);

// Waits for every task, then calls `finish` with their states in task order. The states are gathered as the
// tasks complete, so a task that never completes is not kept alive by the join.
template <typename Finish> void JoinAll(const std::vector<std::shared_ptr<TaskStateBase>>& states, Finish finish) {
    struct Join {
        Join(std::size_t count, Finish f) : completed(count), remaining(count), finish(std::move(f)) {}
        std::vector<std::shared_ptr<TaskStateBase>> completed;
        std::atomic<std::size_t> remaining;
        Finish finish;
    };
    auto join = std::make_shared<Join>(states.size(), std::move(finish));
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::weak_ptr<TaskStateBase> weak = states[i];
        states[i]->AddContinuation({{}, [join, weak, i] {
                                        join->completed[i] = weak.lock();
                                        if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                                            join->finish(join->completed);
                                        }
                                    }});
    }
}

template <typename T> std::vector<std::shared_ptr<TaskStateBase>> StatesOf(const std::vector<Task<T>>& tasks) {
    std::vector<std::shared_ptr<TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) {
        if (!task.IsValid()) {
            throw ArgumentException("The tasks argument included an empty task.", "tasks");
        }
        states.push_back(task.StatePointer());
    }
    return states;
}

} // namespace detail

Task<> WhenAll(const std::vector<Task<>>& tasks);

template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
    auto states = detail::StatesOf(tasks);
    auto result = std::make_shared<detail::TaskState<std::vector<T>>>();
    if (states.empty()) {
        result->TrySetResult(std::vector<T>{});
        return Task<std::vector<T>>(result);
    }
    detail::JoinAll(states, [result](const std::vector<std::shared_ptr<detail::TaskStateBase>>& completed) {
        if (detail::TrySettleUnsuccessful(*result, completed)) {
            return;
        }
        std::vector<T> values;
        values.reserve(completed.size());
        for (const auto& state : completed) {
            values.push_back(static_cast<const detail::TaskState<T>&>(*state).Value());
        }
        result->TrySetResult(std::move(values));
    });
    return Task<std::vector<T>>(result);
}

template <typename... Ts> Task<> WhenAll(const Task<Ts>&... tasks) {
    return WhenAll(std::vector<Task<>>{Task<>(tasks)...});
}

template <typename T> Task<Task<T>> WhenAny(const std::vector<Task<T>>& tasks) {
    auto states = detail::StatesOf(tasks);
    if (states.empty()) {
        throw ArgumentException("The tasks argument contains no tasks.", "tasks");
    }
    auto result = std::make_shared<detail::TaskState<Task<T>>>();
    for (const auto& state : states) {
        std::weak_ptr<detail::TaskStateBase> weak = state;
        state->AddContinuation({{}, [result, weak] {
                                    if (auto completed = weak.lock()) {
                                        if constexpr (std::is_void_v<T>) {
                                            result->TrySetResult(Task<>(std::move(completed)));
                                        } else {
                                            result->TrySetResult(Task<T>(
                                                std::static_pointer_cast<detail::TaskState<T>>(std::move(completed))));
                                        }
                                    }
                                }});
        if (result->IsCompleted()) {
            break;
        }
    }
    return Task<Task<T>>(result);
}

// Tasks of different result types compete as Task<>.
template <typename... Ts> Task<Task<>> WhenAny(const Task<Ts>&... tasks) {
    return WhenAny(std::vector<Task<>>{Task<>(tasks)...});
}

} // namespace Corvella
