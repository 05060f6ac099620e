#pragma once

// The application's three shared action queues, created without a synchronization context (their updates
// and the start of their actions run on thread-pool threads), each holding at most 100 waiting actions:
//
// | tag                 | concurrency | published as                        |
// | "BackgroundQueue"   | 2           | AsyncActionQueue::BackgroundQueue   |
// | "ForegroundQueue"   | 3           | AsyncActionQueue::ForegroundQueue   |
// | "LargeContentQueue" | 1           | AsyncActionQueue::LargeContentQueue |

#include "framework/app/AsyncActionQueue.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>

namespace Corvella {

struct ActionQueues {
    std::shared_ptr<AsyncActionQueue> Background;
    std::shared_ptr<AsyncActionQueue> Foreground;
    std::shared_ptr<AsyncActionQueue> LargeContent;

    // Creates the three queues (not started).
    static ActionQueues Create(Logging::ILoggerFactory& loggerFactory);

    // Publishes them through the static accessors of AsyncActionQueue.
    void Publish() const;
    // Starts all three.
    void Start() const;
    // Disposes all three and clears the accessors that still point at them.
    void Dispose() const;
};

} // namespace Corvella
