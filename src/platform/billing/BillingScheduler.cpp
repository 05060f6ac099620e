/*
 * Queues delayed work in two ways. The manual scheduler picks the earliest item again after each
 * run, so work posted during a run can still join it. The engine scheduler takes out everything
 * due in a frame first and then runs that batch, so newly posted work waits for a later frame.
 */
#include "platform/billing/BillingScheduler.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"

#include <algorithm>
#include <utility>

namespace Corvella::Billing {

void ManualBillingScheduler::Post(std::chrono::milliseconds delay, std::function<void()> work) {
    queue_.push_back(Item{
        .due = now_ + std::max(delay, std::chrono::milliseconds{0}), .order = nextOrder_++, .work = std::move(work)});
}

std::size_t ManualBillingScheduler::RunDue() {
    std::size_t ran = 0;
    while (true) {
        const auto next = std::min_element(queue_.begin(), queue_.end(), [](const Item& a, const Item& b) {
            // Equal times fall back to posting order: A at 10 ms, B at 5 ms and C at 10 ms run as
            // B, A, C.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == queue_.end() || next->due > now_) {
            return ran;
        }
        // Taken out before it runs, because the work may post and reallocate the queue, which
        // would invalidate the iterator.
        std::function<void()> work = std::move(next->work);
        queue_.erase(next);
        ++ran;
        if (work) {
            work();
        }
    }
}

std::size_t ManualBillingScheduler::Advance(std::chrono::milliseconds delay) {
    // The clock jumps in one step. After advancing from 0 by 100 ms, work due at 10 ms that posts
    // another with a 20 ms delay makes it due at 120, not 30.
    now_ += std::max(delay, std::chrono::milliseconds{0});
    return RunDue();
}

struct EngineBillingScheduler::State {
    struct Item {
        MonotonicTime due;
        std::function<void()> work;
    };
    Engine::EngineRuntime* runtime = nullptr;
    std::vector<Item> items;

    void RunDue() {
        if (items.empty()) {
            return;
        }
        const MonotonicTime now = runtime->Clock().Monotonic();
        // What is due now, in posting order; work posted meanwhile waits for the next frame.
        std::vector<std::function<void()>> due;
        for (auto it = items.begin(); it != items.end();) {
            if (it->due <= now) {
                due.push_back(std::move(it->work));
                it = items.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& work : due) {
            // The batch has already left the list, so one exception must not keep the rest from
            // running.
            try {
                work();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
    }
};

EngineBillingScheduler::EngineBillingScheduler(Engine::EngineRuntime& runtime) : state_(std::make_shared<State>()) {
    state_->runtime = &runtime;
    // The frame callback does not own the state; locking it keeps the state alive for the whole
    // run, even if some work destroys the scheduler.
    const std::weak_ptr<State> weak = state_;
    frames_ = runtime.AddFrameSystem(Engine::FramePhase::EarlyUpdate, [weak] {
        if (const auto state = weak.lock()) {
            state->RunDue();
        }
    });
}

void EngineBillingScheduler::Post(std::chrono::milliseconds delay, std::function<void()> work) {
    state_->items.push_back(
        State::Item{.due = state_->runtime->Clock().Monotonic() + std::max(delay, std::chrono::milliseconds{0}),
                    .work = std::move(work)});
}

} // namespace Corvella::Billing
