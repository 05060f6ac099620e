#include "story/tutorials/TutorialSequencer.h"

#include <utility>

namespace Corvella::Story {

namespace {

// The completion handed with one run: the run's end moves the sequence on once, however often it is told.
class RunEnd final : public ICompletionAware {
public:
    explicit RunEnd(std::shared_ptr<TutorialSequencer> owner) : owner_(std::move(owner)) {}
    void SetCompleted() override {
        if (auto owner = std::exchange(owner_, nullptr)) {
            owner->SetCompleted();
        }
    }
    bool WasTold() const noexcept { return owner_ == nullptr; }

private:
    std::shared_ptr<TutorialSequencer> owner_;
};

} // namespace

TutorialSequencer::TutorialSequencer(std::vector<TutorialExecProps> tutorials,
                                     std::shared_ptr<ICompletionAware> lastCompletionNotify, Runner runner)
    : tutorials_(std::move(tutorials)), lastCompletionNotify_(std::move(lastCompletionNotify)),
      runner_(std::move(runner)) {}

void TutorialSequencer::Run() {
    index_ = 0;
    RunNextTutorial();
}

void TutorialSequencer::RunNextTutorial() {
    while (index_ < tutorials_.size()) {
        TutorialExecProps props = tutorials_[index_++];
        // The run holds the sequencer until it ends; the list itself does not, so no cycle remains.
        auto end = std::make_shared<RunEnd>(shared_from_this());
        props.completion = end;
        if ((runner_ && runner_(props)) || end->WasTold()) {
            return; // Its end moves on (or already did).
        }
        // A run that did not start tells nobody: go on with the next one.
    }
    if (lastCompletionNotify_) {
        lastCompletionNotify_->SetCompleted();
    }
}

void TutorialSequencer::SetCompleted() {
    RunNextTutorial();
}

} // namespace Corvella::Story
