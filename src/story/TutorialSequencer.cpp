/*
 * Walks a list of tutorials, handing each to the runner with a completion that resumes the walk.
 * The index and the run number are shared by all steps: a completion carries the run it was made
 * in, so RunNext ignores it after a Restart. A shared pointer must own the object before Restart,
 * since the steps reach it only through weak references.
 */
#include "story/TutorialSequencer.h"

#include <utility>

namespace Corvella::Story {

namespace {

class NextStep final : public ICompletionAware {
public:
    NextStep(std::weak_ptr<TutorialSequencer> owner, std::function<void()> next)
        : owner_(std::move(owner)), next_(std::move(next)) {}
    void SetCompleted() override {
        // Receivers tolerate repeated notice: only the first one moves on.
        if (done_ || owner_.expired()) {
            return;
        }
        // Set before the call, so a repeated notice arriving from inside next_ is ignored.
        done_ = true;
        next_();
    }

private:
    std::weak_ptr<TutorialSequencer> owner_;
    std::function<void()> next_;
    bool done_ = false;
};

} // namespace

TutorialSequencer::TutorialSequencer(std::vector<TutorialExecProps> tutorials, std::shared_ptr<ICompletionAware> end,
                                     Runner runner)
    : tutorials_(std::move(tutorials)), end_(std::move(end)), runner_(std::move(runner)) {}

void TutorialSequencer::Restart(bool resetEnd) {
    ++run_;
    index_ = 0;
    if (resetEnd) {
        ended_ = false;
    }
    RunNext(run_);
}

void TutorialSequencer::CallEnd() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (end_) {
        end_->SetCompleted();
    }
}

void TutorialSequencer::RunNext(std::size_t run) {
    while (run == run_) {
        if (index_ >= tutorials_.size()) {
            CallEnd();
            return;
        }
        // A copy, because its completion is replaced below while the stored entry keeps its own.
        TutorialExecProps props = tutorials_[index_++];
        const std::weak_ptr<TutorialSequencer> weak = weak_from_this();
        auto step = std::make_shared<NextStep>(weak, [weak, run] {
            if (const auto self = weak.lock()) {
                self->RunNext(run);
            }
        });
        const std::shared_ptr<ICompletionAware> own = props.completion;
        // The entry's own completion is told first; if it calls Restart, the run numbers differ
        // and the step does nothing.
        props.completion = std::make_shared<NextStep>(weak, [own, step] {
            if (own) {
                own->SetCompleted();
            }
            step->SetCompleted();
        });
        if (runner_ && runner_(props)) {
            return; // The completion moves on.
        }
        // Not started: straight to the next one.
    }
}

} // namespace Corvella::Story
