#pragma once

// Every placement of the application, the default action queue ("DefaultQueue") and the short-lived
// immediate queues that run beside it. Code that reaches a moment of the UI flow invokes its placement; the
// listeners queue actions; the queues run them one at a time; the invocation's completion callback learns
// when everything it queued has run, or that it was cancelled.
//
// Until the first invocation of a registered placement (normally "AppLoaded") no queue is stepped and the
// collection reports busy. The application steps the collection every frame and resets it when it
// re-initializes its objects. Diagnostics go to the logger with the prefix "[Placements] ".
//
// Main thread only (asserted in debug builds): the shared default arguments, handed to every invocation
// that brings none, are one object.
//
//   placements["LevelCompleted"]->AddListener([](IUiActionQueue& queue, PlacementArgs& args) {
//       queue.Add(std::make_shared<RatePopupAction>(args.GetPlacement(), args.Funnel()), 100);
//   });
//   placements.Invoke("LevelCompleted", std::make_shared<PlacementArgs>(level), [](bool cancelled) { ... });

#include "placements/IUiActionQueue.h"
#include "placements/Placement.h"
#include "placements/PlacementActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementOwner.h"

#include "backend/settings/KeyComparer.h"
#include "framework/app/IUpdatable.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/IDisposable.h"
#include "framework/core/OrderedMap.h"
#include "framework/logging/ILogger.h"
#include "framework/states/screens/IPlacementCollection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace Corvella::Tillora {

class PlacementCollection final : public IUpdatable, public States::IPlacementCollection, public IDisposable {
public:
    using CompletionCallback = std::function<void(bool cancelled)>;
    using PlacementMap = OrderedMap<std::string, std::shared_ptr<Placement>, KeyHash, KeyEqual>;

    static constexpr std::string_view DefaultQueueTag = "DefaultQueue";
    static constexpr std::string_view ImmediateQueueTag = "ImmediateQueue";

    explicit PlacementCollection(std::shared_ptr<Logging::ILogger> logger = nullptr);
    ~PlacementCollection() override;
    PlacementCollection(const PlacementCollection&) = delete;
    PlacementCollection& operator=(const PlacementCollection&) = delete;

    // --- placements (ids ignore letter case) ---

    // The placement of the id; an id not registered yet is registered with the text as id and tag.
    std::shared_ptr<Placement> operator[](const std::string& placementId);
    std::shared_ptr<Placement> AddPlacement(const std::string& placementId);
    // ArgumentException for an id already registered.
    std::shared_ptr<Placement> AddPlacement(const std::string& placementId, const std::string& tag);
    bool TryGetPlacement(const std::string& placementId, std::shared_ptr<Placement>& placement) const;
    std::int32_t Count() const noexcept { return placements_.Count(); }
    PlacementMap::const_iterator begin() const noexcept { return placements_.begin(); }
    PlacementMap::const_iterator end() const noexcept { return placements_.end(); }

    // --- invocations: the queue the placement runs on, or null for an id that is not registered ---

    // On the default queue.
    std::shared_ptr<PlacementActionQueue> Invoke(const std::string& placementId,
                                                 std::shared_ptr<PlacementArgs> args = nullptr,
                                                 CompletionCallback completionCallback = nullptr);
    // Now: on the default queue when it is not running, else on a new immediate queue beside it.
    std::shared_ptr<PlacementActionQueue> InvokeImmediate(const std::string& placementId,
                                                          std::shared_ptr<PlacementArgs> args = nullptr,
                                                          CompletionCallback completionCallback = nullptr);
    // Invokes only when the default queue has nothing waiting and is not running and no immediate queue
    // exists; otherwise logs that it is ignored and returns the default queue without calling the callback.
    std::shared_ptr<PlacementActionQueue> InvokeIfNotBusy(const std::string& placementId,
                                                          std::shared_ptr<PlacementArgs> args = nullptr,
                                                          CompletionCallback completionCallback = nullptr);
    // One action on the default queue (null gives null). Before the first invocation it only waits.
    std::shared_ptr<PlacementActionQueue> Invoke(UiActionPtr action, std::int32_t priority = 0);
    // One action on a new immediate queue, without a cancellation token (Cancel() does not end it, Reset
    // does).
    std::shared_ptr<PlacementActionQueue> InvokeImmediate(UiActionPtr action,
                                                          CompletionCallback completionCallback = nullptr);

    // --- cancellation ---

    // Drops the waiting actions of the class (or derived from it) from every queue; running ones go on.
    void Cancel(const ActionType& actionType);
    template <typename TAction> void Cancel() { Cancel(ActionType::Of<TAction>()); }
    // Cancels the token of the running queues: they end cancelled at their next step.
    void Cancel();
    // Cancel(), then stops every queue (their placements end cancelled) and forgets the immediate queues.
    // The placements, their listeners and the initialized state stay.
    void Reset();

    // --- state ---

    // Not initialized, or the default queue has waiting actions or runs, or an immediate queue exists.
    bool IsBusy() const override;
    bool IsInitialized() const noexcept { return initialized_; }
    void Update() override;
    // Drops the token source.
    void Dispose() override;

    const std::shared_ptr<PlacementActionQueue>& DefaultQueue() const noexcept { return defaultActionQueue_; }
    const std::vector<std::shared_ptr<PlacementActionQueue>>& ImmediateQueues() const noexcept {
        return immediateActionQueues_;
    }
    // The handle that queues and actions reach this collection through.
    const std::shared_ptr<PlacementOwner>& Owner() const noexcept { return owner_; }

private:
    std::shared_ptr<PlacementActionQueue> InvokeById(const std::string& placementId,
                                                     std::shared_ptr<PlacementArgs> args,
                                                     CompletionCallback completionCallback, bool immediate);
    void RunPlacement(const std::shared_ptr<Placement>& placement, const std::shared_ptr<PlacementActionQueue>& queue,
                      std::shared_ptr<PlacementArgs> args, CompletionCallback completionCallback);
    void EndPlacement(const Placement& placement, bool cancelled, const CompletionCallback& completionCallback);
    void OnQueueCompleted(const std::shared_ptr<Placement>& placement, bool cancelled,
                          const CompletionCallback& completionCallback);
    void CallCallback(const CompletionCallback& completionCallback, bool cancelled);
    std::shared_ptr<PlacementActionQueue> CreateImmediateQueue();
    CancellationToken CurrentToken();
    void AssertMainThread() const;

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<PlacementOwner> owner_;
    std::thread::id mainThread_;
    PlacementMap placements_;
    std::vector<std::shared_ptr<PlacementActionQueue>> immediateActionQueues_;
    std::unordered_set<const Placement*> activePlacements_;
    std::shared_ptr<PlacementActionQueue> defaultActionQueue_;
    std::shared_ptr<PlacementArgs> defaultArgs_;
    std::int32_t immediateCounter_ = 0;
    std::optional<CancellationTokenSource> cts_;
    bool initialized_ = false;
};

} // namespace Corvella::Tillora
