#pragma once

// Tutorial runs one after another: each run goes to the runner (the farm's RunTutorial) with a completion that
// starts the next; a run that does not start is skipped. After the last run the end notice is told, once
// until the next reset. Ends of the runs of an earlier Run are ignored. Held by std::shared_ptr; main thread
// only.

#include "story/tutorials/TutorialExecProps.h"

#include "framework/core/ICompletionAware.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Story {

class TutorialSequencer final : public ICompletionAware, public std::enable_shared_from_this<TutorialSequencer> {
public:
    // Hands one run on; true when it started (its completion will be told).
    using Runner = std::function<bool(const TutorialExecProps& props)>;

    TutorialSequencer() = default;
    TutorialSequencer(std::vector<TutorialExecProps> tutorials, std::shared_ptr<ICompletionAware> lastCompletionNotify,
                      Runner runner);

    // From the first run again. With `resetEnd` false an end notice already told is not told again.
    void Run(bool resetEnd = true);
    void RunNextTutorial();
    // The running run ended.
    void SetCompleted() override;
    // Tells the end notice now (the runs are not waited for), unless it was told since the last reset.
    void CompleteAll();
    bool IsEndTold() const noexcept { return endTold_; }

    const std::vector<TutorialExecProps>& Tutorials() const noexcept { return tutorials_; }
    const std::shared_ptr<ICompletionAware>& LastCompletionNotify() const noexcept { return lastCompletionNotify_; }
    std::size_t Index() const noexcept { return index_; }

private:
    std::vector<TutorialExecProps> tutorials_;
    std::shared_ptr<ICompletionAware> lastCompletionNotify_;
    Runner runner_;
    std::size_t index_ = 0;
    std::size_t generation_ = 0;
    bool endTold_ = false;

    friend class SequencerRunEnd;
    void RunEnded(std::size_t generation);
};

} // namespace Corvella::Story
