#pragma once

// A text-only screen for the headless engine. Once the visible UI has settled it writes the screen (see
// ScreenReader) to its output, opened by a line "----", when it differs from the last one written. Lines of
// input act on the screen:
//   <number>              press the button (or flip the toggle, focus the input) with that number
//   <number> <text>       set a text input's text, or a slider's value
//   <button text>         press the topmost button with that text (case does not matter)
//   type <text>           set the text of the focused text input
//   back                  the back key
//   quit                  asks the application to quit
//   <command>             a line a view on screen takes as its own (UI::ITextCommandTarget)
//   hold <row> <column>   a long press (HoldSeconds) on that cell, counted from 1, of the topmost grid read as
//                         rows of cells (a board); no other line runs until it is released
//   <word>                with a letter wheel on screen: swipe the word across its letters (a press on the
//                         first, then to each next one by way of the letters' middle, and a release)
// Presses go through the event system at the widget's centre, so a covered button cannot be pressed.
// Problems are answered with a line starting "! ". The views' one-line notices (UI::ScreenNotices: "! Not a
// word", "+ Extra word") are written as they come.
//
// The screen has settled when two frames in a row read as the one before (the same text, nothing moved,
// scaled or faded: a popup has finished coming in, a word's letters have landed), or when its text has stayed
// the same for TextSettleFrames frames while something keeps moving (a pulse), or after MaxSettleFrames
// frames of a screen that keeps changing (an animation). A running clock's label changes no screen: it is
// written as it reads whenever the screen is written for another reason. So the screen written, and the numbers of its
// buttons, are those of a settled screen, never of one half-way through an animation. The screen is read again
// only when something it depends on may have changed since the last read (ScreenInputs): an idle screen costs
// a frame only the checks of its change marks and of what its views give.
//
// Input arrives through Enqueue (tests, scripts) or ReadFrom (a stream read on a background thread, such as
// the terminal). A queued line runs at the start of a frame once the screen has settled, on the screen as it
// was written; after a line, the next one waits for the screen to settle again. A line also waits until the
// screen can take it (the button or number it names is there, the wheel takes swipes and holds the word's
// letters), up to MaxWaitFrames settled frames; after that it runs and its problem is reported.

#include "framework/core/Event.h"
#include "platform/frontend/ScreenReader.h"
#include "platform/ui/UISystem.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace Corvella::Engine::Frontend {

class TextFrontEnd {
public:
    static constexpr int StableFrames = 2;
    static constexpr int TextSettleFrames = 15;
    static constexpr int MaxSettleFrames = 30;
    static constexpr int MaxWaitFrames = 300;
    static constexpr double HoldSeconds = 1.2;

    // Hooks itself into the frames of the UI system's runtime. `header`: how a layer above the first opens
    // (the player's terminal writes its first line; the tests' inspecting reader its object's name).
    TextFrontEnd(UI::UISystem& ui, std::ostream& out, LayerHeader header = LayerHeader::ObjectName);
    ~TextFrontEnd();
    TextFrontEnd(const TextFrontEnd&) = delete;
    TextFrontEnd& operator=(const TextFrontEnd&) = delete;

    // Writes the screen now when it differs from the last one written; true when it wrote.
    bool Present();
    // The last screen written (empty before the first).
    const std::string& LastWritten() const noexcept { return lastScreen_; }
    // The screen read at the end of the last frame had settled (see above).
    bool Settled() const noexcept { return settled_; }
    // The screen as it is now.
    ScreenView Read() const { return ScreenReader::Read(*ui_, header_); }

    // Runs one line at once; false (with a "! " line written) when it did nothing.
    bool Execute(std::string_view line);
    void Enqueue(std::string line);
    // Queues every line of `in` now (a script).
    void EnqueueAll(std::istream& in);
    // Reads `in` line by line on a background thread that is never joined: `in` must live as long as the
    // process (the terminal's input).
    void ReadFrom(std::istream& in);
    std::size_t PendingLines() const;
    // The input has ended (ReadFrom reached the end, or EndInput was called) and every line has run.
    bool InputFinished() const;
    void EndInput();

private:
    struct Queue {
        mutable std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
    };

    void OnFrameStart();
    void OnFrameEnd();
    // The screen as it is now: the view of the last read while nothing it depends on changed, else a new read.
    const ScreenView& Current();
    // The view reads as the screen read at the end of the last frame.
    bool SameAsRead(const ScreenView& view) const;
    // Writes `screen` unless it reads as the last one written (`steady`: the text whatever its clocks show).
    bool Write(const std::string& screen, const std::string& steady);
    // Runs the line on the screen as read just before.
    bool Run(std::string_view line, const ScreenView& view);
    bool Press(const ScreenAction& action);
    bool SetValue(const ScreenAction& action, const std::string& value);
    // True when the line is a word to swipe on this screen (no command and no button of that text).
    static bool IsSwipe(const std::string& lower, const ScreenView& view);
    // True when the line would act on this screen: false for a button or number not (yet) there, or a word
    // the wheel cannot take or spell now.
    static bool CanTake(const std::string& line, const ScreenView& view);
    bool Swipe(const ScreenView& view, const std::string& word);
    bool Problem(const std::string& text);
    bool Hold(const ScreenView& view, const std::string& line);
    // The running long press: where, and when it is released (unscaled time). It is let go at the start of the
    // frame after the first one whose time reached `releaseAt` (`due`): a screen that times the press in its
    // frame updates sees it held that long even when a loaded machine makes one frame last longer than the
    // margin between its own duration and HoldSeconds.
    struct PendingHold {
        bool active = false;
        bool due = false;
        Vector2 point{};
        double releaseAt = 0;
    };
    PendingHold hold_;

    UI::UISystem* ui_;
    std::ostream* out_;
    LayerHeader header_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::string lastScreen_;
    bool printedOnce_ = false;
    // The last read of the screen, what it depended on, and its text (its steady text: whatever the clocks show).
    ScreenView current_;
    ScreenInputs currentInputs_;
    std::string currentText_;
    std::uint64_t reads_ = 0;
    // The screen as read at the end of the last frame (the read of that number), and how long it has stayed so.
    std::uint64_t readNumber_ = 0;
    std::string readText_;
    std::string readShown_;
    // The read whose text was last given to Write at the end of a frame.
    std::uint64_t offeredNumber_ = 0;
    std::uint64_t readMotion_ = 0;
    int stableFrames_ = 0;
    int textStableFrames_ = 0;
    int unsettledFrames_ = 0;
    bool settled_ = false;
    int waitFrames_ = 0;
    EventSubscription startOfFrame_;
    EventSubscription endOfFrame_;
};

} // namespace Corvella::Engine::Frontend
