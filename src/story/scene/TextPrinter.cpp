/*
 * Prints a line of text letter by letter against a clock. SetText cuts the line into letters and
 * resets the progress; each Step then compares the time since the last letter with the pause now
 * due and shows at most one more. The letter index runs from 0 to one past the line's length, and
 * that last position means the printing is over. The completion object is told through
 * NotifyCompleted: at once for an empty line, at a time set by Step, or when a caller asks for it.
 */
#include "story/scene/TextPrinter.h"

#include "framework/globalization/Unicode.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Corvella::Story {
namespace {

std::string Hex(Engine::Color color) {
    // Clamping keeps a channel within two hex digits: 0.5 gives 127.5, is rounded to 128 and
    // written as 80, while 1.7 is written as FF.
    const auto byte = [](float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    // Eight hex digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

} // namespace

// Copies the references, settings and clock but not the line in progress: the copy starts without
// text or completion object, so one line cannot be reported twice.
TextPrinter::TextPrinter(const TextPrinter& other)
    : Behaviour(other), textBoxContainer(other.textBoxContainer), textBox(other.textBox), blinker(other.blinker),
      onCompleteDelay(other.onCompleteDelay), charactersPerSec(other.charactersPerSec), pauseOnDot(other.pauseOnDot),
      pauseOnSpace(other.pauseOnSpace), pauseOnQuestionMark(other.pauseOnQuestionMark),
      pauseOnExclamationMark(other.pauseOnExclamationMark), pauseOnEndOfTextfactor(other.pauseOnEndOfTextfactor),
      printedColor(other.printedColor), nonPrintedColor(other.nonPrintedColor), useColorMethod(other.useColorMethod),
      finishOnClickOnly(other.finishOnClickOnly), clock_(other.clock_) {}

// The copy constructor took over the source's references; here each one is passed through the
// clone map.
void TextPrinter::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    textBoxContainer.Reset(map.Remap(textBoxContainer.Get()));
    textBox.Reset(map.Remap(textBox.Get()));
    blinker.Reset(map.Remap(blinker.Get()));
}

UtcTime TextPrinter::Now() const {
    return clock_ ? clock_->UtcNow() : SystemClock::Shared()->UtcNow();
}

std::string TextPrinter::ColorText(Engine::Color printed, const std::string& shown, Engine::Color rest,
                                   const std::string& remaining) {
    return "<color=#" + Hex(printed) + ">" + shown + "</color><color=#" + Hex(rest) + ">" + remaining + "</color>";
}

void TextPrinter::SetText(std::string text, bool waitForUserClick, std::shared_ptr<ICompletionAware> completion) {
    updating_ = true;
    waitForUserClick_ = waitForUserClick;
    if (auto* field = Field()) {
        field->SetText(std::string());
    }
    textToPrint_ = std::move(text);
    letters_.clear();
    // Invalid UTF-8 counts byte by byte, so a damaged line still prints and ends.
    for (std::size_t offset = 0; offset < textToPrint_.size();) {
        // Records the byte where each letter starts: a two-byte letter followed by "!" gives the
        // offsets 0 and 2.
        letters_.push_back(offset);
        char32_t codePoint = 0;
        if (!Globalization::Unicode::TryDecodeUtf8(textToPrint_, offset, codePoint)) {
            // Moves one byte past the start of the failed letter, so the loop advances whatever
            // the decoder did to the offset.
            offset = letters_.back() + 1;
        }
    }
    stringIndex_ = 0;
    // The first letter is timed from here, so it too waits for one normal pause.
    lastUpdate_ = Now();
    completedNotify_ = std::move(completion);
    notifyAt_.reset();
    StopBlinking();
    updating_ = false;
    if (textToPrint_.empty()) {
        NotifyCompleted();
    }
}

std::string TextPrinter::Prefix(std::int32_t count) const {
    if (count <= 0) {
        return std::string();
    }
    if (count >= Length()) {
        return textToPrint_;
    }
    // The start of letter number count is also the end of the letters before it, so the cut never
    // splits a multi-byte letter. The whole line was handled above because no offset is stored for
    // its end.
    return textToPrint_.substr(0, letters_[static_cast<std::size_t>(count)]);
}

std::string TextPrinter::PrintedText() const {
    return Prefix(stringIndex_);
}

// The pause depends on the letter printed last, not on the next one. With the defaults a letter
// follows 0.1 s after an ordinary one and 0.5 s after a dot, and a finished line of 20 letters
// waits 20 * 0.05 = 1 s.
float TextPrinter::WaitBeforeNextStep() const {
    if (stringIndex_ >= Length()) {
        return pauseOnEndOfTextfactor * static_cast<float>(Length());
    }
    float wait = charactersPerSec > 0.0f ? 1.0f / charactersPerSec : 0.0f;
    if (stringIndex_ > 0) {
        // Looking at the first byte is enough, since in UTF-8 the bytes of a multi-byte letter are
        // never ASCII values.
        switch (textToPrint_[letters_[static_cast<std::size_t>(stringIndex_ - 1)]]) {
        case ' ':
            wait = pauseOnSpace;
            break;
        case '!':
            wait = pauseOnExclamationMark;
            break;
        case '.':
            wait = pauseOnDot;
            break;
        case '?':
            wait = pauseOnQuestionMark;
            break;
        default:
            break;
        }
    }
    return wait;
}

bool TextPrinter::ShouldAddChar() const {
    // An index past the length means that the end pause is over too, and nothing is left to step.
    if (textToPrint_.empty() || stringIndex_ > Length()) {
        return false;
    }
    const auto elapsed = std::chrono::duration<double>(Now() - lastUpdate_).count();
    return elapsed > static_cast<double>(WaitBeforeNextStep());
}

Engine::UI::TextLabel* TextPrinter::Field() {
    // Without a label of its own the printer takes the one on the container object and keeps it
    // for later calls.
    if (textBox.Get() == nullptr && textBoxContainer.Get() != nullptr) {
        textBox.Reset(textBoxContainer->GetComponent<Engine::UI::TextLabel>());
    }
    return textBox.Get();
}

void TextPrinter::UpdateTextInternal(bool all) {
    Engine::UI::TextLabel* field = Field();
    if (field == nullptr) {
        return;
    }
    if (useColorMethod) {
        // Called before the index is raised, hence the + 1 for the letter now due.
        const std::int32_t shown = all ? Length() : stringIndex_ + 1;
        const std::string printed = Prefix(shown);
        field->SetText(ColorText(printedColor, printed, nonPrintedColor, textToPrint_.substr(printed.size())));
        return;
    }
    if (all) {
        field->SetText(textToPrint_);
        return;
    }
    // Appends just the new letter to what the field holds, which relies on SetText having emptied
    // the field and on nothing else writing to it during the line.
    const std::string before = Prefix(stringIndex_);
    field->SetText(field->Text() + Prefix(stringIndex_ + 1).substr(before.size()));
}

void TextPrinter::Step() {
    if (Field() == nullptr) {
        return;
    }
    // Comes before the rest because the completion object may start the next line from within this
    // call; the code below then works with the new line's state.
    if (notifyAt_ && Now() >= *notifyAt_) {
        notifyAt_.reset();
        NotifyCompleted();
    }
    const bool autoComplete = !(waitForUserClick_ && finishOnClickOnly);
    if (updating_) {
        return;
    }
    if (ShouldAddChar()) {
        lastUpdate_ = Now();
        if (stringIndex_ < Length()) {
            UpdateTextInternal(false);
        }
        ++stringIndex_;
        if (autoComplete && stringIndex_ == Length()) {
            // Goes past the length at once, so an auto-completing line skips the end pause and
            // waits for onCompleteDelay instead. A line that needs a tap stays at the length until
            // the end pause is over.
            ++stringIndex_;
            if (completedNotify_) {
                notifyAt_ = lastUpdate_ + std::chrono::duration_cast<UtcTime::duration>(
                                              std::chrono::duration<double>(onCompleteDelay));
            }
        }
    } else if (waitForUserClick_ && stringIndex_ > Length() && completedNotify_) {
        StartBlinking();
    }
}

// Shows the full line and puts the index at its length, which counts as all visible. The
// completion object is not told here.
void TextPrinter::Skip() {
    stringIndex_ = Length();
    UpdateTextInternal(true);
}

void TextPrinter::NotifyCompleted() {
    StopBlinking();
    notifyAt_.reset();
    // The completion object is taken out of the member before it is told. A second call then finds
    // nothing to tell, and a new line started from SetCompleted keeps its own completion object.
    auto completion = std::move(completedNotify_);
    completedNotify_.reset();
    if (completion) {
        completion->SetCompleted();
    }
}

void TextPrinter::StartBlinking() {
    if (auto* object = blinker.Get(); object && !object->ActiveSelf()) {
        object->SetActive(true);
    }
}

void TextPrinter::StopBlinking() {
    if (auto* object = blinker.Get(); object && object->ActiveSelf()) {
        object->SetActive(false);
    }
}

} // namespace Corvella::Story
