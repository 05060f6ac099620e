#pragma once

// The typewriter of a dialogue box: prints a line one letter (code point) per step on the injected clock,
// pausing longer after a blank and after ".", "!" and "?", and at the end for a time that grows with the
// line's length. A line that auto-completes tells its completion object 0.5 s after its last letter; a line
// that waits for a tap shows the blinker once all of it is shown and ends at the next tap (the dialogue
// manager's Skip). With the colour method the field always holds the whole line, the printed part in one
// colour and the rest in another, so the layout does not move while printing.
//
// Steps are taken in Update, once per frame at most. Main thread only.

#include "framework/core/Clock.h"
#include "framework/core/ICompletionAware.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {

class TextPrinter : public Engine::Behaviour {
public:
    TextPrinter() = default;
    TextPrinter(const TextPrinter& other);

    Engine::ObjectPtr<Engine::GameObject> textBoxContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> textBox;
    Engine::ObjectPtr<Engine::GameObject> blinker;

    float onCompleteDelay = 0.5f;
    float charactersPerSec = 10.0f;
    float pauseOnDot = 0.5f;
    float pauseOnSpace = 0.1f;
    float pauseOnQuestionMark = 0.5f;
    float pauseOnExclamationMark = 0.5f;
    // Seconds per letter of the whole line, waited after its last letter.
    float pauseOnEndOfTextfactor = 0.05f;
    Engine::Color printedColor{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color nonPrintedColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool useColorMethod = true;
    bool finishOnClickOnly = true;

    // The clock the steps are timed on; the system clock until set.
    void SetClock(std::shared_ptr<IClock> clock) { clock_ = std::move(clock); }

    // Starts a line; an earlier completion object not yet told is dropped. An empty line completes at once.
    void SetText(std::string text, bool waitForUserClick, std::shared_ptr<ICompletionAware> completion);
    // Shows all of the line at once.
    void Skip();
    // Hides the blinker and tells the completion object, once.
    void NotifyCompleted();
    bool IsAllTextVisible() const noexcept { return stringIndex_ >= Length(); }
    void StartBlinking();
    void StopBlinking();

    const std::string& TextToPrint() const noexcept { return textToPrint_; }
    // The index of the next letter to print.
    std::int32_t StringIndex() const noexcept { return stringIndex_; }
    bool WaitsForUserClick() const noexcept { return waitForUserClick_; }
    bool HasCompletion() const noexcept { return completedNotify_ != nullptr; }
    // The part of the line shown so far (the printed letters).
    std::string PrintedText() const;

    // One frame's work (what Update does).
    void Step();

    // "<color=#{0}>{1}</color><color=#{2}>{3}</color>" with the colours as RRGGBBAA.
    static std::string ColorText(Engine::Color printed, const std::string& shown, Engine::Color rest,
                                 const std::string& remaining);

protected:
    void Update() override { Step(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t Length() const noexcept { return static_cast<std::int32_t>(letters_.size()); }
    bool ShouldAddChar() const;
    float WaitBeforeNextStep() const;
    // The first `count` letters of the line.
    std::string Prefix(std::int32_t count) const;
    void UpdateTextInternal(bool all);
    Engine::UI::TextLabel* Field();
    UtcTime Now() const;

    std::shared_ptr<IClock> clock_;
    std::string textToPrint_;
    // The byte offset of each letter of the line.
    std::vector<std::size_t> letters_;
    std::int32_t stringIndex_ = 0;
    UtcTime lastUpdate_{};
    bool updating_ = false;
    bool waitForUserClick_ = false;
    std::shared_ptr<ICompletionAware> completedNotify_;
    std::optional<UtcTime> notifyAt_;
};

} // namespace Corvella::Story
