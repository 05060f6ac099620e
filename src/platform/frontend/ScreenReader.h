#pragma once

// Reads the visible UI as text. Layers are read bottom to top; every layer above the first is indented two
// more spaces and opens with "+ ": on the player's screen the layer's first line follows it ("+ Level 2", a
// window's title as a player reads it); an inspecting reader (the tests', `LayerHeader::ObjectName`) writes the
// layer's canvas object's name on a line of its own instead ("+ StartLevelPopup"), so that a screen can be
// told apart by what it is. In a layer, in hierarchy order:
//   - a view with ITextPresentable gives its own lines;
//   - a letter swipe surface reads "Letters: A B C";
//   - a button, toggle, slider or text input is numbered: "[3] Play", "[4] [x] Music", "[5] Volume: 0.5",
//     "[6] Name: ..." (what follows the number is the texts of the visible labels inside it); in the layers
//     below the topmost one that holds a visible input blocker (UI::InputBlocker) it is listed unnumbered,
//     "- Play", and cannot be pressed;
//   - a grid layout group without widgets inside reads as rows of its cells' texts, "." for an empty cell;
//   - any other visible label gives its text (markup removed), one line per text line;
//   - a piece of a grid or of the letter wheel already read, on a canvas of its own (a tutorial lifts it above
//     its dim), is not read again: its text is in the grid's rows or the "Letters:" line.
// A running clock's label (UI::TextLabel::IsRunningClock) is read as it is; beside the lines, the view keeps them
// with every clock's text as "~" (SteadyText), so that a screen whose only change is a clock ticking reads as the
// same screen.
// After the layers, what the immediate GUI's last pass drew: a window opens with "+ <title>", a row's labels and
// buttons share a line, and its buttons are numbered like widgets ("[7] Close").
// Invisible things are left out: inactive or disabled, fully transparent (canvas groups included), outside
// the screen or clipped away by a mask. Beside the text, a view carries a fingerprint of where what it read is
// on the screen (in whole pixels) and how opaque: two reads of the same text and fingerprint saw nothing move,
// scale or fade in between.

#include "platform/engine/Object.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Engine::UI {
class CanvasGroup;
class Graphic;
class ITextPresentable;
class ILetterSwipeSurface;
} // namespace Corvella::Engine::UI

namespace Corvella::Engine::Frontend {

enum class ActionKind { Button, Toggle, Slider, TextInput };

struct ScreenAction {
    int number = 0;
    ActionKind kind = ActionKind::Button;
    std::string text;
    ObjectPtr<UI::Selectable> widget;
    // A button of the immediate GUI's last pass: its key (UI::ImmediateGui::Press); no widget then.
    std::string guiKey;
};

struct ScreenView {
    std::vector<std::string> lines;
    std::vector<ScreenAction> actions;
    // The topmost letter swipe surface on screen, if any.
    ObjectPtr<Component> swipeSurface;
    // The views on screen that answer typed lines of their own, in reading order.
    std::vector<ObjectPtr<Component>> commandTargets;
    // The grid layout groups read as rows of cells, and those inside a view that reads as its own lines (a
    // board), in reading order.
    std::vector<ObjectPtr<Component>> grids;
    // The places and opacities of what was read (see above).
    std::uint64_t motion = 0;
    // The lines with each running clock's text as "~"; empty when no clock was read.
    std::vector<std::string> steadyLines;

    std::string Text() const;
    // The text as it reads whatever the clocks show (the same as Text() without a clock).
    std::string SteadyText() const;
};

// How a layer above the first opens (see above).
enum class LayerHeader { ObjectName, FirstLine };

// What one read of the screen depended on, so that the next read can be skipped while it would give the same
// view. The change marks it saw: the drawing layers (the same list until the structure or the sorting changes),
// the placements of transforms, the layout changes of the canvases above the layers (every text, font and
// layout setting reports one), the immediate GUI's version and the screen's size. And the values it read that
// no mark covers, as they were: the alphas of the graphics it looked at and of the canvas groups in and above
// the layers, the widgets' states (interactable, on, value, text, focus), the object names it wrote, and what
// the views that describe themselves gave (their lines, the letters and their places).
class ScreenInputs {
public:
    // A read now, with the same header, would give the view this read gave. False before the first read.
    bool Unchanged(UI::UISystem& ui) const;

private:
    friend class ScreenInputsRecorder;

    // What a widget shows besides its labels: whether it takes presses, and as its kind has them, whether it is
    // on, its value (its bytes), its focus, text and placeholder.
    struct WidgetState {
        const UI::Selectable* widget = nullptr;
        bool interactable = false;
        bool on = false;
        std::uint32_t valueBits = 0;
        bool focused = false;
        std::string text;
        std::string placeholder;
    };
    struct GroupState {
        const UI::CanvasGroup* group = nullptr;
        float alpha = 0.0f;
        bool interactable = false;
        bool ignoreParentGroups = false;
    };
    struct Presented {
        const UI::ITextPresentable* view = nullptr;
        std::vector<std::string> lines;
        // The view's mark for these lines (UI::ITextPresentable::PresentTextMark), if it gives one.
        mutable std::optional<std::uint64_t> mark;
    };
    struct Swiped {
        const UI::ILetterSwipeSurface* surface = nullptr;
        std::vector<std::string> letters;
        std::vector<float> places;
    };

    bool valid_ = false;
    std::shared_ptr<const std::vector<UI::UILayer>> layers_;
    std::uint64_t placements_ = 0;
    std::uint64_t detachedLayoutChanges_ = 0;
    std::uint64_t guiVersion_ = 0;
    float screen_[2] = {0.0f, 0.0f};
    std::vector<std::pair<const UI::Canvas*, std::uint64_t>> canvases_;
    std::vector<std::pair<const UI::Graphic*, float>> alphas_;
    std::vector<GroupState> groups_;
    std::vector<WidgetState> widgets_;
    std::vector<std::pair<const GameObject*, std::string>> names_;
    std::vector<Presented> presented_;
    std::vector<Swiped> swiped_;
};

struct ScreenReader {
    static ScreenView Read(UI::UISystem& ui, LayerHeader header = LayerHeader::ObjectName);
    // The same, keeping in `inputs` what the read depended on (see ScreenInputs).
    static ScreenView Read(UI::UISystem& ui, LayerHeader header, ScreenInputs& inputs);
};

} // namespace Corvella::Engine::Frontend
