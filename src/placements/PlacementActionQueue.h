#pragma once

// The queue behind the placements: UI actions run strictly one at a time, in priority order (larger first,
// equal priorities in arrival order; AddFirst goes in front of everything). The owning collection steps the
// queue every frame; an action whose task has already completed lets the next one start within the same
// step. A run lasts from Start until the queue has drained (or its token was cancelled, or Stop): then the
// run's completion callbacks are called with the cancelled flag, in the order they were added.
//
// A failed or cancelled action never stops the queue: its errors are logged and the next action runs. An
// action that throws a cancellation as it starts ends the run cancelled. Main thread only.

#include "placements/ITaggable.h"
#include "placements/IUiActionQueue.h"
#include "placements/PlacementOwner.h"

#include "framework/app/IAsyncAction.h"
#include "framework/app/IUpdatable.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlacementActionQueue final : public IUiActionQueue,
                                   public IAsyncAction<>,
                                   public IUpdatable,
                                   public ITaggable,
                                   public std::enable_shared_from_this<PlacementActionQueue> {
public:
    using CompletionCallback = std::function<void(bool cancelled)>;
    static constexpr std::int32_t FirstPriority = std::numeric_limits<std::int32_t>::max();

    struct ActionItem {
        std::int32_t Priority = 0;
        UiActionPtr Action;
    };

    // Queues handed to actions must be held by a shared_ptr: actions keep a weak reference to their queue.
    PlacementActionQueue(std::string tag, std::shared_ptr<PlacementOwner> owner,
                         std::shared_ptr<Logging::ILogger> logger = nullptr);

    bool IsStarted() const noexcept { return started_; }
    // No waiting action and no run in progress.
    bool IsEmpty() const noexcept { return actions_.empty() && !started_; }

    using IUiActionQueue::Contains;
    using IUiActionQueue::Remove;
    void Add(UiActionPtr action, std::int32_t priority) override;
    void Add(const std::vector<UiActionPtr>& actions) override;
    void AddFirst(UiActionPtr action) override;
    // The removed actions keep their queue reference.
    void Remove(const ActionType& actionType) override;
    bool Contains(const ActionType& actionType) const override;
    std::int32_t Count() const override { return static_cast<std::int32_t>(actions_.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    // Waiting placement actions lose their queue reference; a running action and the run go on.
    void Clear() override;
    bool Contains(const UiActionPtr& action) const override;
    void CopyTo(std::span<UiActionPtr> array, std::int32_t index) const override;
    // A removed placement action loses its queue reference.
    bool Remove(const UiActionPtr& action) override;
    std::vector<UiActionPtr> ToArray() const override;
    std::list<ActionItem>::const_iterator begin() const noexcept { return actions_.begin(); }
    std::list<ActionItem>::const_iterator end() const noexcept { return actions_.end(); }

    const std::string& Tag() const override { return tag_; }
    std::string ToString() const override { return tag_; }

    // Takes the token (it replaces the token of a run in progress), marks a run in progress and adds the
    // callback (none adds nothing) to the run's callbacks.
    void Start(CancellationToken cancellationToken, CompletionCallback completionCallback);
    // During a run: ends it cancelled. Otherwise: drops the waiting actions without calling anything.
    void Stop();
    // One frame step.
    void Update() override;
    // Runs the queue as one action: completes when the run has drained, cancelled when it ended cancelled.
    // InvalidOperationException while a run is in progress. The queue still needs its frame steps.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    void Bind(const UiActionPtr& action);
    static void Unbind(const UiActionPtr& action);
    void Insert(UiActionPtr action, std::int32_t priority);
    // Runs waiting actions until one is still running, the queue has drained or the run has ended.
    void RunNext();
    void LogFailure(const std::exception_ptr& error);
    void SetCompleted(bool cancelled);

    std::string tag_;
    std::shared_ptr<PlacementOwner> placements_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::list<ActionItem> actions_;
    CancellationToken cancellationToken_;
    std::vector<CompletionCallback> completionCalback_;
    std::optional<Task<>> activeActionTask_;
    // The running action, held until its task ends: what it does when its work ends (a popup action's reaction
    // to its popup's closing) needs it alive, and the queue may be its only owner.
    UiActionPtr activeAction_;
    bool started_ = false;
};

} // namespace Corvella::Tillora
