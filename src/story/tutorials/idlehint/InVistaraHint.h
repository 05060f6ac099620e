#pragma once

// The farm's idle hint: for a player who has won at least one level and fewer than the configured limit, the
// pointing hand shows once the screen was left untouched for `timerToShowHint`, and goes as soon as a finger
// touches the screen, a story scene starts or a popup opens; then the idle time starts again from 0. The limit
// is read when the hint is enabled. The screen drives it with each frame's duration. Main thread only.

#include "story/tutorials/idlehint/HandAnimations.h"
#include "story/tutorials/idlehint/IInVistaraHintHost.h"

#include <chrono>
#include <memory>

namespace Corvella::Story {

class InVistaraHint {
public:
    static constexpr const char* MaxLevelKey = "in_vistara_hint_max_level";
    static constexpr std::int32_t DefaultMaxLevel = 10;

    enum class Routine : std::int32_t { None = 0, Waiting = 1, Showing = 2 };

    InVistaraHint(std::shared_ptr<IInVistaraHintHost> host, std::chrono::duration<float> timerToShowHint);

    HandAnimations PlayHand;

    void OnEnable();
    // Stops the routines; the hand keeps its state.
    void OnDisable();
    // One frame of the running routine.
    void Update(std::chrono::duration<float> frame);

    // No finger on the screen, no story scene and no popup.
    bool IsTutorialRelevant() const;
    void ToggleHint(bool isShow);

    Routine RunningRoutine() const noexcept { return routine_; }
    std::chrono::duration<float> IdleTime() const noexcept { return idle_; }

private:
    void StartWaiting();

    std::shared_ptr<IInVistaraHintHost> host_;
    std::chrono::duration<float> timerToShowHint_;
    Routine routine_ = Routine::None;
    std::chrono::duration<float> idle_{0};
};

} // namespace Corvella::Story
