/*
 * Plays the UI through lines of text. At the end of each frame OnFrameEnd compares the screen with
 * the last read, counts how long it has stood still and, once it has settled, writes it if it
 * changed. At the start of a frame OnFrameStart takes at most one queued line, provided the screen
 * is settled and still as read, and Run turns it into pointer events, a value, a command or a
 * quit. Producers may fill the queue from other threads under its mutex; the settle counters and
 * the cached view are used without a lock. Execute and Present skip the queue and the settling.
 */
#include "platform/frontend/TextFrontEnd.h"

#include "framework/core/AsciiText.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

namespace Corvella::Engine::Frontend {

using namespace Corvella::Engine::UI;

namespace {

std::string Trim(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space has no start; passing npos to substr would throw.
    if (start == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

// Takes the whole text or nothing: "12" gives 12, "12a" fails because parsing stops before the
// end. Six characters at most cannot overflow an int. "-3" does parse, so callers check the range
// themselves; `out` may be changed even on failure.
bool ParseNumber(std::string_view text, int& out) {
    if (text.empty() || text.size() > 6) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// The positions of the letters that spell `word` (the longest unused letter continuing it each time; a letter
// may be several characters); false when the letters cannot spell it.
bool SpellPath(const std::vector<ILetterSwipeSurface::Letter>& letters, const std::string& word,
               std::vector<Vector2>& path) {
    const std::string target = AsciiText::ToLower(word);
    std::vector<bool> used(letters.size(), false);
    path.clear();
    std::size_t at = 0;
    while (at < target.size()) {
        // letters.size() stands for "no letter found", as no index can equal it.
        std::size_t best = letters.size();
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::string text = AsciiText::ToLower(letters[i].text);
            // With letters "A", "AB" and "C", the word "abc" takes "AB" first, then "C" at
            // position 2. Between equal letters the first unused one wins, since a later one must
            // be strictly longer. A letter longer than what is left of the word does not match.
            if (!used[i] && !text.empty() && text.size() > bestLength && target.compare(at, text.size(), text) == 0) {
                best = i;
                bestLength = text.size();
            }
        }
        if (best == letters.size()) {
            return false;
        }
        used[best] = true;
        path.push_back(letters[best].screenPosition);
        at += bestLength;
    }
    // An empty word spells nothing, so on success a caller may use path.front() and path.back().
    return !path.empty();
}

// The point where Press and Hold put the pointer. A widget without a RectTransform has no
// rectangle to take the middle of, so its position serves instead.
Vector2 Centre(const Component& widget) {
    const auto* rect = dynamic_cast<const RectTransform*>(widget.GetTransform());
    if (!rect) {
        return widget.GetTransform()->Position().XY();
    }
    return rect->TransformPoint(Vector3(rect->GetRect().Center())).XY();
}

// A line "hold <row> <column>": its row and column; none for another "hold ..." line (a screen's own target
// may take it, as the farm takes "hold <object name>").
std::optional<std::pair<int, int>> CellOfHold(const std::string& lower) {
    if (lower.rfind("hold ", 0) != 0) {
        return std::nullopt;
    }
    std::istringstream words(lower.substr(5));
    int row = 0;
    int column = 0;
    std::string rest;
    // Exactly two numbers must follow: "hold 2 3" gives (2, 3), while "hold 2" and "hold 2 3 x"
    // give none. Zero and negative numbers pass here and are refused by HoldTarget.
    if (!(words >> row >> column) || (words >> rest)) {
        return std::nullopt;
    }
    return std::make_pair(row, column);
}

// The cell at `row`, `column` (from 1) of the topmost grid of the screen, for a line "hold <row> <column>".
const RectTransform* HoldTarget(const ScreenView& view, const std::string& lower) {
    const auto cell = CellOfHold(lower);
    if (!cell) {
        return nullptr;
    }
    const auto [row, column] = *cell;
    if (row < 1 || column < 1 || view.grids.empty()) {
        return nullptr;
    }
    // Grids are listed in reading order, bottom layer first, so the last one is the topmost.
    const auto* grid = dynamic_cast<const GridLayoutGroup*>(view.grids.back().Get());
    // Without the upper limit a column too far would land in the next row: row 1, column 5 of a
    // grid four wide has the index of row 2, column 1.
    if (grid == nullptr || grid->ColumnCount() < 1 || column > grid->ColumnCount()) {
        return nullptr;
    }
    const auto& cells = grid->RectChildren();
    // Cells are counted row by row from 0: row 2, column 3 of a grid four wide is 1 * 4 + 2 = 6.
    // The last row may be short, hence the size check below.
    const auto index = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(grid->ColumnCount()) +
                       static_cast<std::size_t>(column - 1);
    return index < cells.size() ? cells[index] : nullptr;
}

} // namespace

TextFrontEnd::TextFrontEnd(UISystem& ui, std::ostream& out, LayerHeader header)
    : ui_(&ui), out_(&out), header_(header) {
    // Both callbacks hold `this`, so the object must stay at its address while they are
    // registered.
    startOfFrame_ = ui.Runtime().AddFrameSystem(FramePhase::EarlyUpdate, [this] { OnFrameStart(); });
    endOfFrame_ = ui.Runtime().AddFrameSystem(FramePhase::EndOfFrame, [this] { OnFrameEnd(); });
}

TextFrontEnd::~TextFrontEnd() = default;

bool TextFrontEnd::Present() {
    // Forgets which read was offered, so that the next settled frame compares its text with what
    // is written here, even if the screen has not been read anew since.
    offeredNumber_ = 0;
    const ScreenView view = Read();
    return Write(view.Text(), view.SteadyText());
}

// Compares the steady text but writes the real one, so a clock shows its true time whenever
// something else causes a write. Returns whether anything was written.
bool TextFrontEnd::Write(const std::string& screen, const std::string& steady) {
    // Nothing is written until there is something to show, and then only changes (a clock ticking is none).
    if ((printedOnce_ && steady == lastScreen_) || (!printedOnce_ && screen.empty())) {
        return false;
    }
    printedOnce_ = true;
    lastScreen_ = steady;
    *out_ << "----\n" << screen;
    out_->flush();
    return true;
}

// Reads the screen again when something the last read depended on has changed. The reference is to
// the cached view, which the next read overwrites; OnFrameStart therefore copies it before running
// a line.
const ScreenView& TextFrontEnd::Current() {
    if (!currentInputs_.Unchanged(*ui_)) {
        current_ = ScreenReader::Read(*ui_, header_, currentInputs_);
        currentText_ = current_.SteadyText();
        // Numbers the read, so that others can tell "same read" by comparing numbers before they
        // compare texts.
        ++reads_;
    }
    return current_;
}

// The view must come straight from Current(), because the text compared is currentText_, not the
// view's own. A new read still counts as the same if its steady text and its motion are equal.
bool TextFrontEnd::SameAsRead(const ScreenView& view) const {
    return view.motion == readMotion_ && (readNumber_ == reads_ || currentText_ == readText_);
}

void TextFrontEnd::OnFrameEnd() {
    // Notices go out at once, ahead of the screen and whether or not it has settled.
    for (const std::string& notice : ScreenNotices::Take()) {
        *out_ << notice << '\n';
        out_->flush();
    }
    const ScreenView& view = Current();
    // Must be worked out before the read* fields are updated below; after that the comparison
    // would hold every time.
    const bool sameText = readNumber_ == reads_ || currentText_ == readText_;
    stableFrames_ = sameText && view.motion == readMotion_ ? stableFrames_ + 1 : 0;
    // Counts frames with the same text even while things move, so an endless animation that leaves
    // the text alone cannot hold up the input forever.
    textStableFrames_ = sameText ? textStableFrames_ + 1 : 0;
    readMotion_ = view.motion;
    if (readNumber_ != reads_) {
        readText_ = currentText_;
        readShown_ = current_.Text();
        readNumber_ = reads_;
    }
    // Three ways to settle: nothing moved for StableFrames, the text held for TextSettleFrames, or
    // the wait reached MaxSettleFrames. The last counter is raised just when the first two fail,
    // and it bounds the wait on a screen whose text keeps changing.
    settled_ =
        stableFrames_ >= StableFrames || textStableFrames_ >= TextSettleFrames || ++unsettledFrames_ >= MaxSettleFrames;
    if (settled_) {
        unsettledFrames_ = 0;
        // The same read's text was offered already: it was written, or was the same as the screen written.
        if (offeredNumber_ != readNumber_) {
            offeredNumber_ = readNumber_;
            Write(readShown_, readText_);
        }
    }
}

void TextFrontEnd::OnFrameStart() {
    // While a cell is held, no line is taken.
    if (hold_.active) {
        if (!hold_.due) {
            // The frame that finds the time reached merely marks it; the finger lifts at the next
            // frame start. One more frame thus runs with the pointer still down after the hold
            // time is up.
            hold_.due = ui_->Runtime().UnscaledTime() >= hold_.releaseAt;
            return;
        }
        const Vector2 point = hold_.point;
        // Cleared before the release is sent, so that whatever PointerUp sets off finds no hold
        // pending; the point was copied out first.
        hold_ = PendingHold{};
        ui_->Events().PointerUp(0, point);
    }
    if (!settled_) {
        return;
    }
    std::string line;
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->lines.empty()) {
            return;
        }
        // The line is copied and left at the front, as the screen may not be able to take it yet.
        line = queue_->lines.front();
    }
    // A copy: the line runs on the screen as it is now, whatever it changes.
    const ScreenView view = Current();
    // Changed since the end of the last frame (before any frame's update has run): it has not settled.
    if (!SameAsRead(view)) {
        settled_ = false;
        stableFrames_ = 0;
        textStableFrames_ = 0;
        return;
    }
    // A line waits (bounded) until the screen can take it; Run reports its problem after that.
    if (waitFrames_ < MaxWaitFrames && !CanTake(line, view)) {
        // The line stays at the front and the ones behind it wait too, which keeps their order.
        // Frames in which the screen is unsettled do not count, as they return earlier.
        ++waitFrames_;
        return;
    }
    {
        std::lock_guard lock(queue_->mutex);
        // The lock was released since the line was copied, but producers add at the back, so the
        // front is still that line.
        queue_->lines.pop_front();
    }
    waitFrames_ = 0;
    // What the line does shows in the frames after it: the next line waits until the screen settles again.
    settled_ = false;
    stableFrames_ = 0;
    textStableFrames_ = 0;
    unsettledFrames_ = 0;
    Run(line, view);
}

namespace {

// Searches from the topmost view down, and the first target that accepts the line gets it. Null
// when none does.
ITextCommandTarget* CommandTargetFor(const std::string& line, const ScreenView& view) {
    for (auto it = view.commandTargets.rbegin(); it != view.commandTargets.rend(); ++it) {
        auto* target = dynamic_cast<ITextCommandTarget*>(it->Get());
        if (target && target->TakesTextCommand(line)) {
            return target;
        }
    }
    return nullptr;
}

} // namespace

// Tells whether Run would find something to act on, without doing it. Its cases must be kept in
// step with Run's: a line refused here is held back until the wait runs out. Lines let through at
// once, such as "type ...", may still end in a problem there.
bool TextFrontEnd::CanTake(const std::string& rawLine, const ScreenView& view) {
    const std::string line = Trim(rawLine);
    const std::string lower = AsciiText::ToLower(line);
    if (lower.empty() || lower == "quit" || lower == "back" || lower.rfind("type ", 0) == 0) {
        return true;
    }
    // "hold <row> <column>" long-presses a board cell; another "hold ..." line is left to the screen's targets.
    if (CellOfHold(lower)) {
        return HoldTarget(view, lower) != nullptr;
    }
    int number = 0;
    if (ParseNumber(lower.substr(0, lower.find(' ')), number)) {
        // A line whose first word is a number is judged by the number alone, here and in Run: "7"
        // does not look for a button with the text "7".
        return number >= 1 && static_cast<std::size_t>(number) <= view.actions.size();
    }
    if (std::any_of(view.actions.begin(), view.actions.end(),
                    [&](const ScreenAction& action) { return AsciiText::ToLower(action.text) == lower; })) {
        return true;
    }
    if (CommandTargetFor(line, view)) {
        return true;
    }
    const auto* surface = dynamic_cast<const ILetterSwipeSurface*>(view.swipeSurface.Get());
    std::vector<Vector2> path;
    // A trial run: the path is thrown away, and Swipe works it out again when the line runs.
    return surface && surface->TakesSwipes() && SpellPath(surface->SwipeLetters(), line, path);
}

// Expects a trimmed, lower-case line. It checks neither the command targets nor the spelling: Run
// asks the targets before it, and Swipe reports a word that cannot be spelled.
bool TextFrontEnd::IsSwipe(const std::string& lower, const ScreenView& view) {
    if (!view.swipeSurface || lower.empty() || lower == "quit" || lower == "back" || lower.rfind("type ", 0) == 0) {
        return false;
    }
    int number = 0;
    if (ParseNumber(lower.substr(0, lower.find(' ')), number)) {
        return false;
    }
    return std::none_of(view.actions.begin(), view.actions.end(),
                        [&](const ScreenAction& action) { return AsciiText::ToLower(action.text) == lower; });
}

void TextFrontEnd::Enqueue(std::string line) {
    std::lock_guard lock(queue_->mutex);
    queue_->lines.push_back(std::move(line));
}

// Reads to the end of the stream on the calling thread and does not mark the input as ended;
// EndInput does that.
void TextFrontEnd::EnqueueAll(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        Enqueue(line);
    }
}

void TextFrontEnd::ReadFrom(std::istream& in) {
    // The thread takes its own copy of queue_ and not `this`, so it does not touch the front end's
    // other members. The stream is held by reference and must outlive the reading. It is detached
    // because getline may block for as long as no input comes.
    std::thread([queue = queue_, &in] {
        std::string line;
        while (std::getline(in, line)) {
            // Locked after getline has returned, so a blocked read does not keep the frame from
            // looking at the queue.
            std::lock_guard lock(queue->mutex);
            queue->lines.push_back(line);
        }
        std::lock_guard lock(queue->mutex);
        queue->ended = true;
    }).detach();
}

std::size_t TextFrontEnd::PendingLines() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->lines.size();
}

// True once the input has ended and the last line was taken. That line leaves the queue before it
// runs, so its effects may show only in later frames.
bool TextFrontEnd::InputFinished() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->ended && queue_->lines.empty();
}

void TextFrontEnd::EndInput() {
    std::lock_guard lock(queue_->mutex);
    queue_->ended = true;
}

// Returns false so that a caller can report and fail in one expression, as in `return done ||
// Problem(...)`.
bool TextFrontEnd::Problem(const std::string& text) {
    *out_ << "! " << text << '\n';
    out_->flush();
    return false;
}

// Runs the line at once on a fresh read, without waiting for the screen to settle or for a place
// in the queue.
bool TextFrontEnd::Execute(std::string_view line) {
    return Run(line, Read());
}

// The order of the cases decides what a line means: fixed words, then a cell hold, a number, a
// button's text, a screen's own command and last a swipe. A word that is both a button's text and
// spellable with the letters therefore presses the button.
bool TextFrontEnd::Run(std::string_view rawLine, const ScreenView& view) {
    const std::string line = Trim(rawLine);
    if (line.empty()) {
        return false;
    }
    const std::string lower = AsciiText::ToLower(line);
    if (lower == "quit") {
        ui_->Runtime().RequestQuit();
        return true;
    }
    if (lower == "back") {
        ui_->Events().PressBack();
        return true;
    }
    if (lower.rfind("type ", 0) == 0) {
        for (const ScreenAction& action : view.actions) {
            auto* input = dynamic_cast<TextInput*>(action.widget.Get());
            if (input && input->IsFocused()) {
                // Cut from `line`, not `lower`, so the typed text keeps its capitals.
                return SetValue(action, Trim(line.substr(5)));
            }
        }
        return Problem("No text field is focused");
    }
    if (CellOfHold(lower)) {
        return Hold(view, lower);
    }
    const auto space = line.find(' ');
    int number = 0;
    if (ParseNumber(line.substr(0, space), number)) {
        if (number < 1 || static_cast<std::size_t>(number) > view.actions.size()) {
            return Problem("No item " + std::to_string(number));
        }
        // Numbers start at 1, so "3" presses actions[2], and "5 0.5" gives actions[4] the value
        // "0.5".
        const ScreenAction& action = view.actions[static_cast<std::size_t>(number) - 1];
        return space == std::string::npos ? Press(action) : SetValue(action, Trim(line.substr(space + 1)));
    }
    // Topmost first: a popup's button wins over the screen's button of the same text.
    for (auto it = view.actions.rbegin(); it != view.actions.rend(); ++it) {
        if (AsciiText::ToLower(it->text) == lower) {
            return Press(*it);
        }
    }
    if (ITextCommandTarget* target = CommandTargetFor(line, view)) {
        return target->RunTextCommand(line) || Problem("\"" + line + "\" did nothing");
    }
    if (IsSwipe(lower, view)) {
        return Swipe(view, line);
    }
    return Problem("Nothing to press for \"" + line + "\"");
}

bool TextFrontEnd::Press(const ScreenAction& action) {
    Selectable* widget = action.widget.Get();
    const std::string name = "[" + std::to_string(action.number) + "] " + action.text;
    // Buttons of the immediate GUI have no widget, so they must be handled before the null check
    // below.
    if (!action.guiKey.empty()) {
        return ui_->Gui().Press(action.guiKey) || Problem(name + " is gone");
    }
    if (!widget) {
        return Problem(name + " is gone");
    }
    if (!widget->IsInteractable()) {
        return Problem(name + " is disabled");
    }
    const Vector2 point = Centre(*widget);
    Graphic* hit = ui_->Raycast(point);
    // The graphic hit may be a label inside the button, so the object that would handle the click
    // is compared, not the graphic. If it is another object, something lies over the widget's
    // middle and a player could not press it there either.
    GameObject* receiver = hit ? EventSystem::FindHandler<IPointerClickHandler>(hit->GetGameObject()) : nullptr;
    if (receiver != widget->GetGameObject()) {
        return Problem(name + " is covered");
    }
    ui_->Events().Click(point);
    return true;
}

// Puts the finger down and returns; OnFrameStart lifts it after HoldSeconds, measured on the same
// clock as releaseAt.
bool TextFrontEnd::Hold(const ScreenView& view, const std::string& lower) {
    const RectTransform* cell = HoldTarget(view, lower);
    if (cell == nullptr) {
        return Problem("No cell for \"" + lower + "\"");
    }
    const Vector2 point = Centre(*cell);
    ui_->Events().PointerDown(0, point);
    hold_ = PendingHold{true, false, point, ui_->Runtime().UnscaledTime() + HoldSeconds};
    return true;
}

bool TextFrontEnd::SetValue(const ScreenAction& action, const std::string& value) {
    const std::string name = "[" + std::to_string(action.number) + "] " + action.text;
    Selectable* widget = action.widget.Get();
    if (!widget || !widget->IsInteractable()) {
        return Problem(name + " is disabled");
    }
    if (auto* input = dynamic_cast<TextInput*>(widget)) {
        // The text goes straight to the field, with no pointer event and no check for something
        // covering it.
        input->Submit(value);
        return true;
    }
    if (auto* slider = dynamic_cast<Slider*>(widget)) {
        float number = 0.0f;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a finite number: "0.5x" stops short of the end, and from_chars
        // accepts "inf" and "nan", which isfinite turns away.
        if (result.ec != std::errc{} || result.ptr != value.data() + value.size() || !std::isfinite(number)) {
            return Problem("Not a number: " + value);
        }
        slider->SetValue(number);
        return true;
    }
    return Problem(name + " takes no value");
}

bool TextFrontEnd::Swipe(const ScreenView& view, const std::string& word) {
    auto* surface = dynamic_cast<ILetterSwipeSurface*>(view.swipeSurface.Get());
    if (!surface) {
        return Problem("The letters are gone");
    }
    if (!surface->TakesSwipes()) {
        return Problem("The letters take no swipe now");
    }
    const auto letters = surface->SwipeLetters();
    std::vector<Vector2> path;
    // Checked before the pointer goes down, so a word that cannot be spelled leaves no half-made
    // swipe.
    if (!SpellPath(letters, word, path)) {
        std::string available;
        for (const auto& letter : letters) {
            available += " " + letter.text;
        }
        return Problem("Cannot spell \"" + word + "\" with the letters" + available);
    }
    // From letter to letter the finger goes by way of the middle of all the letters, as a finger curves
    // around the letters in between instead of sliding straight over them.
    Vector2 middle{};
    for (const auto& letter : letters) {
        middle += letter.screenPosition;
    }
    // The division is sound because a spelled path means there is at least one letter.
    middle = middle / static_cast<float>(letters.size());
    EventSystem& events = ui_->Events();
    constexpr std::int32_t pointer = 0;
    events.PointerDown(pointer, path.front());
    // For three letters the pointer goes down on the first, then to the middle, the second, the
    // middle and the third, where it lifts. A path of one letter is a press and release on the
    // spot.
    for (std::size_t i = 1; i < path.size(); ++i) {
        events.PointerMove(pointer, middle);
        events.PointerMove(pointer, path[i]);
    }
    events.PointerUp(pointer, path.back());
    return true;
}

} // namespace Corvella::Engine::Frontend
