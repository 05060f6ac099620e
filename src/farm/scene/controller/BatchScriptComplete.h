#pragma once

// The end of a new batch's story scripts: the batch's tasks are added when the farm has none open, the
// placement "SetCompletedEnd" is raised (true) — behind everything already queued when the placement queues
// are busy, else only while they are still idle — and the story player is ended. Receivers tolerate repeated
// notice: only the first one acts.

#include "placements/PlacementCollection.h"

#include "framework/core/ICompletionAware.h"

#include <cstdint>
#include <functional>

namespace Corvella::Tillora {

class BatchScriptComplete final : public ICompletionAware {
public:
    struct Hooks {
        // The farm controller's AddBatchTasks(true); may be empty.
        std::function<void()> AddBatchTasks;
        // May be null: no placement is raised.
        PlacementCollection* Placements = nullptr;
        // Ends the story player when one exists; may be empty.
        std::function<void()> ExitStory;
    };

    static constexpr const char* PlacementId = "SetCompletedEnd";

    BatchScriptComplete(std::int32_t batch, Hooks hooks) : batch_(batch), hooks_(std::move(hooks)) {}

    void SetCompleted() override;
    std::int32_t Batch() const noexcept { return batch_; }
    bool IsCompleted() const noexcept { return completed_; }

private:
    std::int32_t batch_;
    Hooks hooks_;
    bool completed_ = false;
};

} // namespace Corvella::Tillora
