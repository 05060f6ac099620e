/*
 * Turns the UI's current layers and the immediate GUI's commands into a ScreenView: text lines,
 * numbered actions, grids, command targets and a fingerprint of motion. ReadScreen drives the
 * pass: the recorder takes its marks, a Reader walks the layers from first to last, ReadGui
 * appends the GUI, and SeparateClocks strips the marks put around running clocks. While it walks,
 * the Reader notes what the result depended on. A caller that keeps those notes in a ScreenInputs
 * can later ask Unchanged whether the last view still holds, instead of reading again.
 */
#include "platform/frontend/ScreenReader.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Corvella::Engine::Frontend {

namespace {

// Around a running clock's text while the screen is read (control characters no label shows).
constexpr const char* ClockOpen = "\x01";
constexpr const char* ClockClose = "\x02";
// Both marks in one string, so that a single find_first_of tells whether a text holds either.
constexpr const char* ClockMarks = "\x01\x02";

} // namespace

using namespace Corvella::Engine::UI;

// Notes in a ScreenInputs what a read depends on (see ScreenInputs); does nothing without one.
class ScreenInputsRecorder {
public:
    // The inputs are borrowed, not owned, and may be null; that lets one reading path serve both
    // overloads of ScreenReader::Read.
    explicit ScreenInputsRecorder(ScreenInputs* inputs) : inputs_(inputs) {}

    // The change marks, before the read, and the canvas groups and counting canvases of its layers.
    void Begin(UISystem& ui, const std::shared_ptr<const std::vector<UILayer>>& layers) {
        if (inputs_ == nullptr) {
            return;
        }
        // Stays false until Begin has gathered everything, so an exception halfway leaves inputs
        // that Unchanged rejects and not a partial record that it would believe.
        inputs_->valid_ = false;
        inputs_->canvases_.clear();
        inputs_->alphas_.clear();
        inputs_->groups_.clear();
        inputs_->widgets_.clear();
        inputs_->names_.clear();
        inputs_->presented_.clear();
        inputs_->swiped_.clear();
        // Keeping a share of the list keeps it alive, so its address cannot be reused by a newer
        // list. Unchanged relies on this when it compares the two pointers.
        inputs_->layers_ = layers;
        // These counts are taken before any object is read. A change that happens during the read
        // then leaves the stored count behind, and the next Unchanged fails instead of missing it.
        inputs_->placements_ = Transform::PlacementChanges();
        inputs_->detachedLayoutChanges_ = Canvas::DetachedLayoutChanges();
        inputs_->guiVersion_ = ui.Gui().Version();
        const Vector2 screen = ui.ScreenSize();
        inputs_->screen_[0] = screen.x;
        inputs_->screen_[1] = screen.y;
        for (const UILayer& layer : *layers) {
            // A change inside a layer counts on the topmost canvas above it (RectTransform::NoteLayoutChange),
            // and every canvas group above an object weighs on its alpha: those of the layer's objects and,
            // for a root layer, those above its canvas.
            for (const GameObject* at = layer.canvas->GetGameObject(); at != nullptr; at = at->Parent()) {
                NoteCanvases(*at);
                // The canvas's own object is left out here, while NoteCanvases above includes it:
                // only groups strictly above a root canvas are added by this walk.
                if (layer.depth == 0 && at != layer.canvas->GetGameObject()) {
                    NoteGroups(*at);
                }
            }
            for (const GameObject* go : layer.objects) {
                NoteGroups(*go);
            }
        }
        inputs_->valid_ = true;
    }

    void Alpha(const Graphic& graphic) {
        if (inputs_ != nullptr) {
            inputs_->alphas_.emplace_back(&graphic, graphic.GetColor().a);
        }
    }
    void Widget(const Selectable& widget) {
        if (inputs_ != nullptr) {
            inputs_->widgets_.push_back(StateOf(widget));
        }
    }
    // Called where an object's name reaches the output, as a layer's header or as the text of a
    // button without one. Renaming other objects therefore does not force a new read.
    void Name(const GameObject& go) {
        if (inputs_ != nullptr) {
            inputs_->names_.emplace_back(&go, go.Name());
        }
    }
    void Presented(const ITextPresentable& view, std::optional<std::uint64_t> mark,
                   const std::vector<std::string>& lines) {
        if (inputs_ != nullptr) {
            inputs_->presented_.push_back({&view, lines, mark});
        }
    }
    void Swiped(const ILetterSwipeSurface& surface, const std::vector<ILetterSwipeSurface::Letter>& letters) {
        if (inputs_ != nullptr) {
            // The entry is added empty and filled in place, which spares a copy of the two
            // vectors.
            inputs_->swiped_.push_back({&surface, {}, {}});
            Letters(letters, inputs_->swiped_.back().letters, inputs_->swiped_.back().places);
        }
    }

    // Takes a snapshot of what AddAction shows for a widget. Fields that do not belong to its kind
    // keep their defaults, and a plain button has only its interactable flag. The kinds are tested
    // in the same order as in SameState and AddAction; a new kind of widget needs a branch in all
    // three, or its changes go unnoticed.
    static ScreenInputs::WidgetState StateOf(const Selectable& widget) {
        ScreenInputs::WidgetState state;
        state.widget = &widget;
        state.interactable = widget.IsInteractable();
        // The const_cast only serves the ComponentAs lookup; the widget is read and not changed.
        if (const auto* toggle = ComponentAs<Toggle>(const_cast<Selectable*>(&widget))) {
            state.on = toggle->IsOn();
        } else if (const auto* slider = ComponentAs<Slider>(const_cast<Selectable*>(&widget))) {
            state.valueBits = ValueBits(slider->Value());
        } else if (const auto* input = ComponentAs<TextInput>(const_cast<Selectable*>(&widget))) {
            state.focused = input->IsFocused();
            state.text = input->Text();
            if (const TextLabel* placeholder = input->Placeholder()) {
                state.placeholder = placeholder->PlainText();
            }
        }
        return state;
    }

    // The widget shows what it showed (StateOf), told without copying its texts.
    static bool SameState(const ScreenInputs::WidgetState& state) {
        const Selectable& widget = *state.widget;
        if (widget.IsInteractable() != state.interactable) {
            return false;
        }
        if (const auto* toggle = ComponentAs<Toggle>(const_cast<Selectable*>(&widget))) {
            return toggle->IsOn() == state.on;
        }
        if (const auto* slider = ComponentAs<Slider>(const_cast<Selectable*>(&widget))) {
            return ValueBits(slider->Value()) == state.valueBits;
        }
        if (const auto* input = ComponentAs<TextInput>(const_cast<Selectable*>(&widget))) {
            const TextLabel* placeholder = input->Placeholder();
            // A missing placeholder compares as an empty text, which is also what StateOf leaves
            // in the field, so having none and having an empty one count as the same.
            return input->IsFocused() == state.focused && input->Text() == state.text &&
                   (placeholder != nullptr ? placeholder->PlainText() : std::string()) == state.placeholder;
        }
        return true;
    }

    // A value as its bytes: a slider set to the value it has is no change, any other setting is.
    static std::uint32_t ValueBits(float value) {
        static_assert(sizeof(float) == sizeof(std::uint32_t));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    }

    // Flattens the letters for comparison: A at (10, 20) and B at (30, 40) give the texts A, B and
    // the places 10, 20, 30, 40. Both outputs are cleared first, because Unchanged passes the same
    // two vectors for each surface.
    static void Letters(const std::vector<ILetterSwipeSurface::Letter>& letters, std::vector<std::string>& texts,
                        std::vector<float>& places) {
        texts.clear();
        places.clear();
        for (const auto& letter : letters) {
            texts.push_back(letter.text);
            places.push_back(letter.screenPosition.x);
            places.push_back(letter.screenPosition.y);
        }
    }

    // Returns false at the first difference found. It reads the live objects again but builds no
    // view, so its answer covers just what the recorder noted: anything new that a read comes to
    // depend on must be noted there and compared here.
    static bool Unchanged(const ScreenInputs& inputs, UISystem& ui) {
        // This test has to come first. Everything below follows raw pointers noted during the
        // read, and the same layer list is the ground for taking those objects to be still there.
        if (!inputs.valid_ || ui.CurrentLayers() != inputs.layers_ ||
            Transform::PlacementChanges() != inputs.placements_ ||
            Canvas::DetachedLayoutChanges() != inputs.detachedLayoutChanges_ ||
            ui.Gui().Version() != inputs.guiVersion_) {
            return false;
        }
        const Vector2 screen = ui.ScreenSize();
        // Visibility is judged against the screen's rectangle, so a new size can show or hide
        // objects that have not moved themselves.
        if (screen.x != inputs.screen_[0] || screen.y != inputs.screen_[1]) {
            return false;
        }
        // The structure is as it was: nothing noted has been destroyed.
        for (const auto& [canvas, changes] : inputs.canvases_) {
            if (canvas->LayoutChanges() != changes) {
                return false;
            }
        }
        for (const auto& [graphic, alpha] : inputs.alphas_) {
            if (!(graphic->GetColor().a == alpha)) {
                return false;
            }
        }
        for (const ScreenInputs::GroupState& group : inputs.groups_) {
            if (!(group.group->Alpha() == group.alpha) || group.group->Interactable() != group.interactable ||
                group.group->IgnoreParentGroups() != group.ignoreParentGroups) {
                return false;
            }
        }
        for (const ScreenInputs::WidgetState& widget : inputs.widgets_) {
            if (!SameState(widget)) {
                return false;
            }
        }
        for (const auto& [go, name] : inputs.names_) {
            if (go->Name() != name) {
                return false;
            }
        }
        // Declared outside the loop so that their storage is reused from one surface to the next.
        std::vector<std::string> letters;
        std::vector<float> places;
        for (const ScreenInputs::Swiped& swiped : inputs.swiped_) {
            Letters(swiped.surface->SwipeLetters(), letters, places);
            if (letters != swiped.letters || places != swiped.places) {
                return false;
            }
        }
        // Presented views are compared last, so their lines are asked for only after all the other
        // checks have passed.
        for (const ScreenInputs::Presented& presented : inputs.presented_) {
            // The lines are asked for only when the view has no mark or its mark moved; the same lines under a
            // new mark are kept with it, so that the next frame asks no more.
            const std::optional<std::uint64_t> mark = presented.view->PresentTextMark();
            // A view without a mark must not match an earlier missing mark, since two empty
            // optionals compare equal. Testing mark first sends such a view on to the comparison
            // of its lines.
            if (mark && mark == presented.mark) {
                continue;
            }
            if (presented.view->PresentText() != presented.lines) {
                return false;
            }
            presented.mark = mark;
        }
        return true;
    }

private:
    void NoteCanvases(const GameObject& go) {
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            if (const Canvas* canvas = ComponentAs<Canvas>(go.GetComponentAt(i))) {
                auto& canvases = inputs_->canvases_;
                // Layers can share canvases further up, and the walk from each layer reaches them
                // again, so a canvas already noted is skipped.
                if (std::none_of(canvases.begin(), canvases.end(),
                                 [canvas](const auto& noted) { return noted.first == canvas; })) {
                    canvases.emplace_back(canvas, canvas->LayoutChanges());
                }
            }
        }
    }
    // Groups are not checked for duplicates: a group noted twice is merely compared twice.
    void NoteGroups(const GameObject& go) {
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            if (const CanvasGroup* group = ComponentAs<CanvasGroup>(go.GetComponentAt(i))) {
                inputs_->groups_.push_back({group, group->Alpha(), group->Interactable(), group->IgnoreParentGroups()});
            }
        }
    }

    ScreenInputs* inputs_;
};

bool ScreenInputs::Unchanged(UISystem& ui) const {
    return ScreenInputsRecorder::Unchanged(*this, ui);
}

namespace {

// Strips spaces, tabs and carriage returns but not newlines, so a label's inner line breaks
// survive for SplitLines. A text of blanks alone becomes empty.
std::string Trim(std::string text) {
    const auto start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// The non-empty lines of a text, trimmed.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // When no newline is left, find gives npos and min turns it into the text's end. For
        // "a\n\nb" the pieces are "a", an empty one that is dropped, and "b"; start then passes
        // the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = Trim(text.substr(start, end - start));
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// Adds a value to a fingerprint (FNV-1a over its bytes).
void Mix(std::uint64_t& fingerprint, std::int64_t value) {
    // Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order. Because each step feeds the next, the order of the values matters too: the same
    // places read in another order give another fingerprint.
    for (int i = 0; i < 8; ++i) {
        fingerprint ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
        fingerprint *= 0x100000001b3ull;
    }
}

// Rounds to the nearest whole number, so a drift from 2.1 to 2.4 leaves the fingerprint alone
// while 2.4 to 2.6 changes it. The clamp keeps the result inside the range of a 32-bit long, and
// NaN or infinity becomes 0.
std::int64_t Whole(float value) {
    return std::isfinite(value) ? static_cast<std::int64_t>(std::lround(std::clamp(value, -1e9f, 1e9f))) : 0;
}

// Null is not live. A component that is not a Behaviour has no active or enabled state to ask for
// and counts as live.
bool IsLive(Component* c) {
    const auto* b = ComponentAs<Behaviour>(c);
    return c && (!b || b->IsActiveAndEnabled());
}

// Null when the object's transform is not a RectTransform. OnScreen then takes the object as
// visible, and NoteMotion falls back to its position.
const RectTransform* RectOf(const GameObject& go) {
    return ComponentAs<RectTransform>(go.GetTransform());
}

// Calls `visit(T&, Component&)` for the components of `go` that are a T, in order, until one returns true; true
// when one did.
template <typename T, typename F> bool AnyComponentOf(const GameObject& go, F&& visit) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* component = go.GetComponentAt(i);
        if (T* found = ComponentAs<T>(component); found != nullptr && visit(*found, *component)) {
            return true;
        }
    }
    return false;
}

// Walks a layer's objects and appends what they show to the view. ReadLayer decides which objects
// to look at, ReadNode decides how one object reads and whether its children are covered by that,
// and OnScreen is the visibility test that both paths share. A Reader serves one pass: the
// screen's rectangle is fixed at construction, and the recorder must outlive it.
class Reader {
public:
    Reader(UISystem& ui, ScreenInputsRecorder& inputs)
        : screen_{0.0f, 0.0f, ui.ScreenSize().x, ui.ScreenSize().y}, inputs_(&inputs) {}

    // Where the object is on the screen and how opaque, into the view's fingerprint.
    void NoteMotion(const GameObject& go, ScreenView& view) const {
        if (const RectTransform* rect = RectOf(go)) {
            const Engine::Rect world = rect->WorldRect();
            for (const float v : {world.x, world.y, world.width, world.height}) {
                Mix(view.motion, Whole(v));
            }
        } else {
            const Vector3 at = go.GetTransform()->Position();
            Mix(view.motion, Whole(at.x));
            Mix(view.motion, Whole(at.y));
        }
        // Opacity is counted in steps of 1/64, so 0.5 goes in as 32. Without the factor, Whole
        // would round a fade to just 0 or 1 and hide it from the fingerprint.
        Mix(view.motion, Whole(CanvasGroup::EffectiveAlpha(go) * 64.0f));
        if (const Graphic* graphic = go.GetComponent<Graphic>()) {
            inputs_->Alpha(*graphic);
            Mix(view.motion, Whole(graphic->GetColor().a * 64.0f));
        }
    }

    bool OnScreen(const GameObject& go) const {
        const RectTransform* rect = RectOf(go);
        if (!rect) {
            return true;
        }
        if (CanvasGroup::EffectiveAlpha(go) <= 0.001f) {
            return false;
        }
        const Engine::Rect world = rect->WorldRect();
        // A rectangle without width or height has no area to overlap the screen with, so its
        // centre decides.
        const bool inside =
            world.width == 0.0f || world.height == 0.0f ? screen_.Contains(world.Center()) : screen_.Overlaps(world);
        return inside && RectMask::IsVisibleThroughMasks(*rect);
    }

    std::string LabelText(const TextLabel& label) const {
        // Noted before the visibility test, so that a label hidden by its own transparency is
        // still watched and its fading in makes Unchanged fail.
        inputs_->Alpha(label);
        if (!label.IsVisible() || !OnScreen(*label.GetGameObject())) {
            return {};
        }
        std::string text = Trim(label.PlainText());
        if (label.IsRunningClock() && !text.empty()) {
            // Marked until the read ends (SeparateClocks).
            return ClockOpen + text + ClockClose;
        }
        return text;
    }

    // The visible label texts in a subtree, joined by spaces.
    std::string TextsIn(const GameObject& go) const {
        std::string joined;
        // Lines inside one label are joined the same way as separate labels: "Play\nNow" and "x2"
        // give "Play Now x2".
        go.ForEachComponentInChildren<TextLabel>([&](const TextLabel& label) {
            for (const std::string& line : SplitLines(LabelText(label))) {
                joined += (joined.empty() ? "" : " ") + line;
            }
        });
        return joined;
    }

    // The texts of a button's own labels, joined by spaces: those it shows, and while it shows none (its
    // labels fade in or out), those of its active labels, so that it keeps its name while it animates.
    std::string ButtonTexts(const GameObject& go) const {
        std::string joined = TextsIn(go);
        if (!joined.empty()) {
            return joined;
        }
        // Reads PlainText directly, past the visibility test in LabelText, and so adds no clock
        // marks. The labels' alphas have already been noted by the TextsIn call above.
        go.ForEachComponentInChildren<TextLabel>([&](TextLabel& label) {
            if (!IsLive(&label)) {
                return;
            }
            for (const std::string& line : SplitLines(Trim(label.PlainText()))) {
                joined += (joined.empty() ? "" : " ") + line;
            }
        });
        return joined;
    }

    // The first label with visible text speaks for the cell, and later ones are passed over. An
    // empty cell reads as "." so that the columns of a row keep their places.
    std::string CellText(const GameObject& cell, ScreenView& view) const {
        std::string text;
        cell.ForEachComponentInChildren<TextLabel>([&](const TextLabel& label) {
            if (text.empty()) {
                text = LabelText(label);
                if (!text.empty()) {
                    NoteMotion(*label.GetGameObject(), view);
                }
            }
        });
        return text.empty() ? std::string(".") : text;
    }

    // Widgets read from now on are blocked (listed without a number) or not.
    void SetBlocked(bool blocked) { blocked_ = blocked; }

    // Whether a live input blocker on screen is in the layer.
    bool HasBlocker(const UILayer& layer) const {
        return std::any_of(layer.objects.begin(), layer.objects.end(), [this](const GameObject* go) {
            auto* blocker = go->GetComponent<InputBlocker>();
            return blocker != nullptr && IsLive(blocker) && OnScreen(*go);
        });
    }

    // Relies on an object's descendants following it without a gap in layer.objects. Only one
    // covered subtree is remembered, and it is forgotten at the first object outside it, so a
    // descendant listed later would be read a second time.
    void ReadLayer(const UILayer& layer, const std::string& indent, ScreenView& view) {
        const GameObject* skip = nullptr;
        for (GameObject* go : layer.objects) {
            if (skip && go->GetTransform()->IsChildOf(*skip->GetTransform())) {
                continue;
            }
            skip = nullptr;
            // Hiding applies to the whole subtree: the children of an object that is off screen or
            // fully transparent are not looked at, wherever they lie themselves.
            if (!OnScreen(*go) || InsideWhatWasRead(*go, view)) {
                skip = go;
                continue;
            }
            if (ReadNode(*go, indent, view)) {
                skip = go;
            }
        }
    }

private:
    // A piece of a board or a letter wheel already read, drawn on a canvas of its own (a tutorial lifts a board's
    // cell or the wheel's letters above its dimmed screen): its text is in the board's rows or the "Letters:" line.
    static bool InsideWhatWasRead(const GameObject& go, const ScreenView& view) {
        const auto inside = [&go](const Component* read) {
            // The read object itself does not count as inside, only what hangs below it.
            return read != nullptr && read->GetGameObject() != &go &&
                   go.GetTransform()->IsChildOf(*read->GetGameObject()->GetTransform());
        };
        return inside(view.swipeSurface.Get()) ||
               std::any_of(view.grids.begin(), view.grids.end(),
                           [&](const ObjectPtr<Component>& grid) { return inside(grid.Get()); });
    }

    // The places of the labels in the subtree, into the view's fingerprint.
    void NoteLabelsMotion(const GameObject& go, ScreenView& view) const {
        go.ForEachComponentInChildren<TextLabel>(
            [this, &view](const TextLabel& label) { NoteMotion(*label.GetGameObject(), view); });
    }

    // Reads one object; true when its subtree has been covered.
    bool ReadNode(GameObject& go, const std::string& indent, ScreenView& view) {
        // Returning false keeps the search going, so each live target on the object is collected.
        // This runs before the early returns below, so an object that reads as a board or a widget
        // still offers its commands.
        AnyComponentOf<ITextCommandTarget>(go, [&view](ITextCommandTarget&, Component& component) {
            if (IsLive(&component)) {
                view.commandTargets.emplace_back(&component);
            }
            return false;
        });
        // The cases run from the most specific to the plainest: lines of its own, swiped letters,
        // a widget, a grid, loose labels. The first that applies decides, and all but the labels
        // cover the subtree, which keeps a board's or button's labels from being listed again.
        const bool presented =
            AnyComponentOf<ITextPresentable>(go, [&](const ITextPresentable& presentable, Component& component) {
                if (!IsLive(&component)) {
                    return false;
                }
                // The mark is taken before the lines. If the text changes in between, the newer
                // lines sit under an older mark, and the next check compares them again instead of
                // trusting the mark.
                const std::optional<std::uint64_t> mark = presentable.PresentTextMark();
                const std::vector<std::string> lines = presentable.PresentText();
                inputs_->Presented(presentable, mark, lines);
                for (const std::string& line : lines) {
                    view.lines.push_back(indent + line);
                }
                // What it presents moves with its labels (a board's letters landing and growing).
                NoteMotion(go, view);
                NoteLabelsMotion(go, view);
                // A board that reads as its own lines still holds its cells in a grid.
                go.ForEachComponentInChildren<GridLayoutGroup>([&view](GridLayoutGroup& grid) {
                    if (IsLive(&grid) && grid.ColumnCount() > 0) {
                        view.grids.emplace_back(&grid);
                    }
                });
                return true;
            });
        if (presented) {
            return true;
        }
        const bool swiped =
            AnyComponentOf<ILetterSwipeSurface>(go, [&](const ILetterSwipeSurface& surface, Component& component) {
                if (!IsLive(&component)) {
                    return false;
                }
                std::string line = "Letters:";
                const std::vector<ILetterSwipeSurface::Letter> letters = surface.SwipeLetters();
                inputs_->Swiped(surface, letters);
                for (const auto& letter : letters) {
                    line += " " + letter.text;
                    Mix(view.motion, Whole(letter.screenPosition.x));
                    Mix(view.motion, Whole(letter.screenPosition.y));
                }
                NoteMotion(go, view);
                view.lines.push_back(indent + line);
                // The view has room for one surface, so when several are live the one read last is
                // kept, though each has its own "Letters:" line.
                view.swipeSurface.Reset(&component);
                return true;
            });
        if (swiped) {
            return true;
        }
        const bool pressable = AnyComponentOf<Selectable>(go, [&](Selectable& widget, Component&) {
            if (!IsLive(&widget)) {
                return false;
            }
            AddAction(widget, indent, view);
            NoteMotion(go, view);
            NoteLabelsMotion(go, view);
            return true;
        });
        if (pressable) {
            return true;
        }
        // A grid that contains widgets is not read as rows. It falls through, and its children are
        // visited one by one so that each gets its own number.
        if (auto* grid = go.GetComponent<GridLayoutGroup>();
            grid && IsLive(grid) && grid->ColumnCount() > 0 && go.GetComponentInChildren<Selectable>() == nullptr) {
            ReadGrid(*grid, indent, view);
            return true;
        }
        // Returns false afterwards even when text was found, so that the walk goes on into the
        // children.
        go.ForEachComponent<TextLabel>([&](const TextLabel& label) {
            const std::vector<std::string> lines = SplitLines(LabelText(label));
            for (const std::string& line : lines) {
                view.lines.push_back(indent + line);
            }
            if (!lines.empty()) {
                NoteMotion(go, view);
            }
        });
        return false;
    }

    void AddAction(Selectable& widget, const std::string& indent, ScreenView& view) {
        inputs_->Widget(widget);
        ScreenAction action;
        // The number is the action's place in view.actions plus one. A blocked widget is not
        // stored, so with two actions so far it takes 3 only in passing, and the next open widget
        // becomes 3. Disabled widgets are stored and do use up a number.
        action.number = static_cast<int>(view.actions.size()) + 1;
        action.widget.Reset(&widget);
        const GameObject& go = *widget.GetGameObject();
        std::string shown;
        if (auto* toggle = ComponentAs<Toggle>(&widget)) {
            action.kind = ActionKind::Toggle;
            action.text = TextsIn(go);
            shown = std::string(toggle->IsOn() ? "[x] " : "[ ] ") + action.text;
        } else if (auto* slider = ComponentAs<Slider>(&widget)) {
            action.kind = ActionKind::Slider;
            action.text = TextsIn(go);
            char value[32];
            // %g drops trailing zeros and keeps six significant digits: 3.0 prints as "3" and 0.25
            // as "0.25".
            std::snprintf(value, sizeof value, "%g", static_cast<double>(slider->Value()));
            shown = (action.text.empty() ? std::string("Slider") : action.text) + ": " + value;
        } else if (auto* input = ComponentAs<TextInput>(&widget)) {
            action.kind = ActionKind::TextInput;
            const TextLabel* placeholder = input->Placeholder();
            // The action is named after the placeholder and not the typed text, so its name stays
            // the same while the user types. The line shows both, with "_" after the text as the
            // caret when the field has focus.
            action.text = placeholder ? Trim(placeholder->PlainText()) : std::string();
            shown = (action.text.empty() ? std::string("Input") : action.text) + ": " + input->Text() +
                    (input->IsFocused() ? "_" : "");
        } else {
            action.kind = ActionKind::Button;
            action.text = ButtonTexts(go);
            shown = action.text.empty() ? go.Name() : action.text;
            if (action.text.empty()) {
                // The name is noted only in this branch, where it is what the button shows.
                inputs_->Name(go);
                action.text = go.Name();
            }
        }
        if (!widget.IsInteractable()) {
            shown += " (disabled)";
        }
        if (blocked_) {
            // Below an input blocker: shown, but it cannot be pressed.
            view.lines.push_back(indent + "- " + shown);
            return;
        }
        view.lines.push_back(indent + "[" + std::to_string(action.number) + "] " + shown);
        view.actions.push_back(std::move(action));
    }

    void ReadGrid(const GridLayoutGroup& grid, const std::string& indent, ScreenView& view) {
        const auto& cells = grid.RectChildren();
        // Must be above zero, or the row loop below would never advance; ReadNode checks this
        // before it calls.
        const auto columns = static_cast<std::size_t>(grid.ColumnCount());
        view.grids.emplace_back(const_cast<GridLayoutGroup*>(&grid));
        // Fills row by row in child order: seven cells in three columns give rows of three, three
        // and one. The last row is not padded.
        for (std::size_t start = 0; start < cells.size(); start += columns) {
            std::string row;
            for (std::size_t i = start; i < cells.size() && i < start + columns; ++i) {
                const GameObject* cell = cells[i]->GetGameObject();
                // A cell that is gone still takes its "." so that the cells after it stay in their
                // columns.
                row += (i == start ? "" : " ") + (cell && cell->IsAlive() ? CellText(*cell, view) : std::string("."));
                if (cell && cell->IsAlive()) {
                    NoteMotion(*cell, view);
                }
            }
            view.lines.push_back(indent + row);
        }
    }

    Engine::Rect screen_;
    ScreenInputsRecorder* inputs_;
    bool blocked_ = false;
};

} // namespace

namespace {

// Each line ends with a newline, the last one included, and no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The line without the clock marks, and with each marked text as "~" (an unclosed mark runs to the line's end).
void UnmarkClocks(std::string& line, std::string* steady) {
    std::string shown;
    bool inClock = false;
    for (const char c : line) {
        if (c == ClockOpen[0]) {
            inClock = true;
            if (steady != nullptr) {
                *steady += '~';
            }
        } else if (c == ClockClose[0]) {
            inClock = false;
        } else {
            shown += c;
            if (steady != nullptr && !inClock) {
                *steady += c;
            }
        }
    }
    line = std::move(shown);
}

// Takes the clock marks out of the view's lines and actions, keeping the steady lines when there were any.
void SeparateClocks(ScreenView& view) {
    const auto marked = [](const std::string& text) { return text.find_first_of(ClockMarks) != std::string::npos; };
    // Without marks steadyLines stays empty, and SteadyText falls back to the ordinary lines.
    // Marks in an action's text come from labels that are also in its line, so looking at the
    // lines is enough.
    if (std::none_of(view.lines.begin(), view.lines.end(), marked)) {
        return;
    }
    view.steadyLines.reserve(view.lines.size());
    for (std::string& line : view.lines) {
        std::string steady;
        UnmarkClocks(line, &steady);
        // One steady line is stored for each line, marked or not, so the two lists match index for
        // index.
        view.steadyLines.push_back(std::move(steady));
    }
    for (ScreenAction& action : view.actions) {
        if (marked(action.text)) {
            UnmarkClocks(action.text, nullptr);
        }
    }
}

} // namespace

std::string ScreenView::Text() const {
    return JoinLines(lines);
}

// Two reads that differ only in what their running clocks show give the same text here, while Text
// differs.
std::string ScreenView::SteadyText() const {
    return steadyLines.empty() ? JoinLines(lines) : JoinLines(steadyLines);
}

namespace {

// The immediate GUI's pass as lines: a window's title, a row's parts on one line, numbered buttons.
void ReadGui(const ImmediateGui& gui, ScreenView& view) {
    // Parts gather in line until flush writes them out with the current indent; an empty line
    // writes nothing. Outside a row, add flushes after each part. Inside one it joins the parts
    // with two spaces, as in "Gold  [3] Buy", until the row ends.
    std::string line;
    bool inRow = false;
    std::string indent;
    const auto flush = [&] {
        if (!line.empty()) {
            view.lines.push_back(indent + line);
            line.clear();
        }
    };
    const auto add = [&](const std::string& part) {
        if (part.empty()) {
            return;
        }
        if (!line.empty()) {
            line += "  ";
        }
        line += part;
        if (!inRow) {
            flush();
        }
    };
    for (const GuiCommand& command : gui.Commands()) {
        switch (command.Kind) {
        case GuiCommandKind::BeginWindow:
            // What is pending belongs to the old indent, so it goes out before the title and the
            // new indent.
            flush();
            view.lines.push_back("+ " + command.Text);
            indent = "  ";
            break;
        case GuiCommandKind::EndWindow:
            flush();
            indent.clear();
            break;
        case GuiCommandKind::BeginRow:
            flush();
            inRow = true;
            break;
        case GuiCommandKind::EndRow:
            inRow = false;
            flush();
            break;
        case GuiCommandKind::Label:
            add(command.Text);
            break;
        case GuiCommandKind::Button: {
            ScreenAction action;
            // Counting goes on from the widgets of the layers, so a number is unique across the
            // whole view. The action carries the command's key where a widget's action carries a
            // reference to the widget.
            action.number = static_cast<int>(view.actions.size()) + 1;
            action.kind = ActionKind::Button;
            action.text = command.Text;
            action.guiKey = command.Key;
            view.actions.push_back(action);
            add("[" + std::to_string(action.number) + "] " + command.Text);
            break;
        }
        case GuiCommandKind::FlexibleSpace:
            break;
        }
    }
    // Writes out a row that was begun but not ended.
    flush();
}

} // namespace

namespace {

ScreenView ReadScreen(UISystem& ui, LayerHeader header, ScreenInputs* inputs) {
    ScreenView view;
    // The starting value of 64-bit FNV-1a, which each Mix call builds on.
    view.motion = 0xcbf29ce484222325ull;
    // One list serves both the recorder and the walk, so the notes describe exactly the layers
    // that were read. The shared pointer also keeps it alive for the references taken below.
    const auto held = ui.CurrentLayers();
    ScreenInputsRecorder recorder(inputs);
    recorder.Begin(ui, held);
    Reader reader(ui, recorder);
    int shownLayers = 0;
    const std::vector<UILayer>& layers = *held;
    // The layers below the topmost one with an input blocker take no input.
    std::size_t firstOpen = 0;
    // Searches from the top down and stops at the first hit. With four layers and a blocker in
    // layer 2, layers 0 and 1 are blocked while 2 and 3 stay open; without a blocker firstOpen
    // stays 0 and nothing is blocked.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (reader.HasBlocker(layers[i])) {
            firstOpen = i;
            break;
        }
    }
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const UILayer& layer = layers[index];
        reader.SetBlocked(index < firstOpen);
        const std::size_t before = view.lines.size();
        // The indent grows with the layers that showed something, not with the index, so empty
        // layers in between leave no gap in the steps.
        const std::string indent(static_cast<std::size_t>(shownLayers) * 2, ' ');
        const bool named = shownLayers > 0 && header == LayerHeader::ObjectName;
        if (named) {
            recorder.Name(*layer.canvas->GetGameObject());
            view.lines.push_back(indent.substr(2) + "+ " + layer.canvas->GetGameObject()->Name());
        }
        const std::size_t afterHeader = view.lines.size();
        reader.ReadLayer(layer, indent, view);
        // The layer added nothing after its header, so the header is taken out again and the layer
        // does not count as shown. Only the lines are rolled back.
        if (view.lines.size() == afterHeader) {
            view.lines.resize(before);
            continue;
        }
        if (shownLayers > 0 && !named) {
            // The layer's own first line, one step out, is its title.
            std::string& first = view.lines[afterHeader];
            // Strips the line's indent before the title mark goes in: in the second shown layer "
            // Shop" becomes "+ Shop", and in the third "    Shop" becomes "  + Shop". A line that
            // lacks the indent is kept whole.
            const std::size_t own = first.compare(0, indent.size(), indent) == 0 ? indent.size() : 0;
            first = indent.substr(2) + "+ " + first.substr(own);
        }
        ++shownLayers;
    }
    // The order matters: the GUI's lines have to be in place before the clocks are separated, or
    // the steady lines would be fewer than the lines.
    ReadGui(ui.Gui(), view);
    SeparateClocks(view);
    return view;
}

} // namespace

ScreenView ScreenReader::Read(UISystem& ui, LayerHeader header) {
    return ReadScreen(ui, header, nullptr);
}

// Begin clears whatever the inputs held, so the same object can be passed again for each new read.
ScreenView ScreenReader::Read(UISystem& ui, LayerHeader header, ScreenInputs& inputs) {
    return ReadScreen(ui, header, &inputs);
}

} // namespace Corvella::Engine::Frontend
