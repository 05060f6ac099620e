#pragma once

// Tutorials run one after another: each entry goes to the runner (the farm controller's RunTutorial) with a
// completion that starts the next; after the last one, or when an entry does not start, the sequence goes on
// to the next, and the end notice is told once per run. Main thread only; owned by a std::shared_ptr.

#include "story/ITutorialController.h"

#include "framework/core/ICompletionAware.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Story {

class TutorialSequencer final : public std::enable_shared_from_this<TutorialSequencer> {
public:
    using Runner = std::function<bool(const TutorialExecProps& props)>;

    TutorialSequencer(std::vector<TutorialExecProps> tutorials, std::shared_ptr<ICompletionAware> end, Runner runner);

    // Starts again at the first tutorial. With `resetEnd` false an end notice already given is not repeated
    // when this run ends.
    void Restart(bool resetEnd = true);
    // Tells the end notice now, unless it was told since the last reset.
    void CallEnd();
    bool IsEndCalled() const noexcept { return ended_; }

    const std::vector<TutorialExecProps>& Tutorials() const noexcept { return tutorials_; }
    const std::shared_ptr<ICompletionAware>& End() const noexcept { return end_; }
    std::size_t Index() const noexcept { return index_; }

private:
    void RunNext(std::size_t run);

    std::vector<TutorialExecProps> tutorials_;
    std::shared_ptr<ICompletionAware> end_;
    Runner runner_;
    std::size_t index_ = 0;
    // Each restart is a new run; completions of an older run are ignored.
    std::size_t run_ = 0;
    bool ended_ = false;
};

} // namespace Corvella::Story
