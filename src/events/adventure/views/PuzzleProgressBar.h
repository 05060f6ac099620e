#pragma once

// A progress bar with its score label ("{value}") and its maximum label ("/{max}"), as the adventure's main popup
// and the collection's walls draw it: at once; moving to a value in a second while the score counts there; back to
// 0; or, once everything is done, filled to its end (the score counting up with it) and then showing its completed
// state, with a moment more before the completion is over. Motions run on the engine's tween layer on the frames'
// unscaled time; without it every motion shows its end at once. Any part may be missing.

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>

namespace Corvella::Tillora::Presentation {

class PuzzleProgressBar {
public:
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float FillSeconds = 0.66f;
    // From the completed state to the completion's end.
    static constexpr float CompletedSeconds = 0.4f;
    // The score label pops while a motion counts it to another number: its scale rises to 1 + CounterPopPeak
    // half-way and is back at its own at the end (CounterPop(t), t the motion's share done).
    static constexpr float CounterPopPeak = 0.2f;
    static float CounterPop(float t);

    PuzzleProgressBar() = default;
    PuzzleProgressBar(const PuzzleProgressBar&) = delete;
    PuzzleProgressBar& operator=(const PuzzleProgressBar&) = delete;
    // Its motions stop with it.
    ~PuzzleProgressBar();

    // The parts it draws (a motion under way stops).
    void Bind(Engine::UI::Slider* bar, Engine::UI::TextLabel* score, Engine::UI::TextLabel* max,
              Engine::GameObject* completedState);

    // The labels alone: the score and "/{max}".
    void SetScoreValues(std::int32_t currentValue, std::int32_t maxValue);
    // The bar 0..max at current, the labels with it; a motion under way stops.
    void SetupInstantly(std::int32_t maxValue, std::int32_t currentValue);
    // The bar 0..max from current to `to` in MoveSeconds, the score counting along; onAnimated when it is there.
    void SetupAnimated(std::int32_t maxValue, std::int32_t currentValue, std::int32_t toValue,
                       std::function<void()> onAnimated = {});
    // Back to 0 in MoveSeconds, counting down; the completed state goes.
    void ResetAnimated(std::function<void()> onAnimated = {});
    // With autoFill the bar first fills to its maximum in FillSeconds, the score counting up to it. Then the
    // completed state shows (when the bar has one and `showsState`), `onShown` runs, and CompletedSeconds later
    // `onOver`.
    void PlayBarCompleted(bool autoFill, bool showsState, std::function<void()> onShown, std::function<void()> onOver);
    // The completed state drawn at once (shown or gone).
    void ShowCompletedState(bool shown);
    bool ShowsCompletedState() const;
    // The bar is filling towards its completion, or showing it before the completion is over.
    bool IsCompleting() const noexcept { return completing_; }
    void Stop();

private:
    void Draw(float value);
    void Move(float from, float to, float seconds, std::function<void()> then);
    void Completed(bool showsState, std::function<void()> onShown, std::function<void()> onOver);

    Engine::ObjectPtr<Engine::UI::Slider> bar_;
    Engine::ObjectPtr<Engine::UI::TextLabel> score_;
    Engine::ObjectPtr<Engine::UI::TextLabel> max_;
    Engine::ObjectPtr<Engine::GameObject> completedState_;
    Engine::Tween motion_;
    Engine::Tween wait_;
    Engine::Vector3 scoreScale_{1, 1, 1};
    bool completing_ = false;
};

} // namespace Corvella::Tillora::Presentation
