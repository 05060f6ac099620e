/*
 * Runs the idle hint as a small state machine. OnEnable checks the level and starts the wait,
 * Update counts untouched time and moves between waiting and showing, and OnDisable stops both.
 */
#include "story/tutorials/idlehint/InVistaraHint.h"

namespace Corvella::Story {

InVistaraHint::InVistaraHint(std::shared_ptr<IInVistaraHintHost> host, std::chrono::duration<float> timerToShowHint)
    : host_(std::move(host)), timerToShowHint_(timerToShowHint) {}

void InVistaraHint::OnEnable() {
    if (!host_) {
        return;
    }
    const std::optional<std::int32_t> level = host_->LastLevelWon();
    // With a limit of 10, levels 1 to 9 qualify.
    if (level && *level >= 1 && *level < host_->HintMaxLevel()) {
        StartWaiting();
    }
}

void InVistaraHint::OnDisable() {
    routine_ = Routine::None;
}

void InVistaraHint::StartWaiting() {
    routine_ = Routine::Waiting;
    idle_ = std::chrono::duration<float>{0};
}

void InVistaraHint::Update(std::chrono::duration<float> frame) {
    switch (routine_) {
    case Routine::None:
        return;
    case Routine::Waiting:
        // No host check is needed: without a host OnEnable never leaves Routine::None.
        if (host_->IsTouching()) {
            idle_ = std::chrono::duration<float>{0};
        } else {
            idle_ += frame;
        }
        if (idle_ >= timerToShowHint_) {
            if (IsTutorialRelevant()) {
                ToggleHint(true);
                routine_ = Routine::Showing;
            } else {
                // A popup or story scene open at this moment costs a whole new wait: with a 5 s
                // timer the next chance comes 5 s later, not when the popup closes.
                StartWaiting();
            }
        }
        return;
    case Routine::Showing:
        if (!IsTutorialRelevant()) {
            ToggleHint(false);
            StartWaiting();
        }
        return;
    }
}

bool InVistaraHint::IsTutorialRelevant() const {
    return host_ && !host_->IsTouching() && !host_->IsNovelEnabled() && !host_->HasActivePopups();
}

void InVistaraHint::ToggleHint(bool isShow) {
    if (isShow) {
        PlayHand.Show();
    } else {
        PlayHand.Hide();
    }
}

} // namespace Corvella::Story
