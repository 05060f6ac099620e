#include "story/tutorials/TutorialSequencer.h"

#include <utility>

namespace Corvella::Story {

// The completion handed with one run: it holds the sequencer until the run ends and moves it on once,
// however often it is told.
class SequencerRunEnd final : public ICompletionAware {
public:
    SequencerRunEnd(std::shared_ptr<TutorialSequencer> owner, std::size_t generation)
        : owner_(std::move(owner)), generation_(generation) {}
    void SetCompleted() override {
        if (auto owner = std::exchange(owner_, nullptr)) {
            owner->RunEnded(generation_);
        }
    }
    bool WasTold() const noexcept { return owner_ == nullptr; }

private:
    std::shared_ptr<TutorialSequencer> owner_;
    std::size_t generation_;
};

TutorialSequencer::TutorialSequencer(std::vector<TutorialExecProps> tutorials,
                                     std::shared_ptr<ICompletionAware> lastCompletionNotify, Runner runner)
    : tutorials_(std::move(tutorials)), lastCompletionNotify_(std::move(lastCompletionNotify)),
      runner_(std::move(runner)) {}

void TutorialSequencer::Run(bool resetEnd) {
    ++generation_;
    index_ = 0;
    if (resetEnd) {
        endTold_ = false;
    }
    RunNextTutorial();
}

void TutorialSequencer::RunNextTutorial() {
    const std::size_t generation = generation_;
    while (index_ < tutorials_.size() && generation == generation_) {
        TutorialExecProps props = tutorials_[index_++];
        // The run holds the sequencer until it ends; the list itself does not, so no cycle remains.
        auto end = std::make_shared<SequencerRunEnd>(shared_from_this(), generation);
        props.completion = end;
        if ((runner_ && runner_(props)) || end->WasTold()) {
            return; // Its end moves on (or already did).
        }
        // A run that did not start tells nobody: go on with the next one.
    }
    if (generation == generation_) {
        CompleteAll();
    }
}

void TutorialSequencer::SetCompleted() {
    RunNextTutorial();
}

void TutorialSequencer::RunEnded(std::size_t generation) {
    if (generation == generation_) {
        RunNextTutorial();
    }
}

void TutorialSequencer::CompleteAll() {
    if (endTold_) {
        return;
    }
    endTold_ = true;
    if (lastCompletionNotify_) {
        lastCompletionNotify_->SetCompleted();
    }
}

} // namespace Corvella::Story
