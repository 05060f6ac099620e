#pragma once

// The engine's immediate-mode GUI: a pass each frame, after the UI pass, in which every registered drawer
// describes what it shows by calls (a window, rows, labels, buttons), and a button answers whether it was
// pressed since the last pass. The pass keeps what was described as a list of commands, which the front ends
// draw and press: the text front end lists it as lines with numbered buttons, the window draws it with Dear
// ImGui (a movable window, hit testing, layout). Nothing here knows a front end.
//
//   void OnGui(ImmediateGui& gui) override {
//       if (gui.Button({10, 10, 60, 60}, "D")) { open_ = true; }
//       rect_ = gui.Window(100, rect_, "Console", [&](ImmediateGui& in) {
//           in.BeginRow(); in.Label("Default"); in.FlexibleSpace(); in.Label("Loaded"); in.EndRow();
//           if (in.Button("Close")) { open_ = false; }
//           in.DragWindow();
//       });
//   }
//
// Areas are in screen pixels with the origin at the top left (y down), as the immediate GUI measures them; a
// window's height 0 is automatic. Main thread.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine::UI {

class ImmediateGui;

enum class GuiAlignment : std::int32_t { MiddleLeft = 0, MiddleCenter = 1, MiddleRight = 2 };

// How a label or a button is laid out: a font size (0: the front end's own), its alignment, a least width and a
// fixed height (0: none).
struct GuiStyle {
    float FontSize = 0;
    GuiAlignment Alignment = GuiAlignment::MiddleCenter;
    float MinWidth = 0;
    float Height = 0;
    bool operator==(const GuiStyle&) const = default;
};

enum class GuiCommandKind : std::int32_t { Button, BeginWindow, EndWindow, BeginRow, EndRow, Label, FlexibleSpace };

struct GuiCommand {
    GuiCommandKind Kind = GuiCommandKind::Label;
    // A button's or label's text, a window's title.
    std::string Text;
    // A button's key, which Press names.
    std::string Key;
    // The window it is in (its own for BeginWindow); -1 outside windows.
    std::int32_t WindowId = -1;
    // A free button's or a window's area.
    Engine::Rect Area;
    // The background colour (rows, buttons, windows) and the content colour (texts) in force.
    Color Background = Color::White();
    Color Content = Color::White();
    GuiStyle Style;
    // BeginWindow: the window asked to be draggable.
    bool Draggable = false;
    bool operator==(const GuiCommand&) const = default;
};

// A component (or anything) that draws in the pass.
class IGuiDrawer {
public:
    virtual ~IGuiDrawer() = default;
    virtual void OnGui(ImmediateGui& gui) = 0;
};

class ImmediateGui {
public:
    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // Drawers draw in the order they were added; one added twice draws once.
    void AddDrawer(IGuiDrawer* drawer);
    void RemoveDrawer(IGuiDrawer* drawer);

    // The pass: every drawer once. A drawer that raises is logged and the pass goes on; presses of the last pass
    // are spent.
    void RunPass();
    std::uint64_t PassCount() const noexcept { return passes_; }
    // While covered (a full-screen layer above everything), the pass draws nothing.
    void SetCovered(bool covered) noexcept { covered_ = covered; }
    bool IsCovered() const noexcept { return covered_; }

    // --- in a pass ---
    // A free button (outside windows); true when it was pressed since the last pass.
    bool Button(const Engine::Rect& area, std::string_view text, const GuiStyle& style = {});
    // A window with its contents; the area where the window is now (the front end may have moved it).
    Engine::Rect Window(std::int32_t id, const Engine::Rect& area, std::string_view title,
                        const std::function<void(ImmediateGui&)>& contents);
    // The window being drawn can be dragged by its whole area.
    void DragWindow();
    // A row of labels and buttons side by side, on the background colour in force.
    void BeginRow();
    void EndRow();
    void Label(std::string_view text, const GuiStyle& style = {});
    // A button in a window; true when it was pressed since the last pass.
    bool Button(std::string_view text, const GuiStyle& style = {});
    // The free space of a row, between what comes before and after it.
    void FlexibleSpace();
    Color BackgroundColor() const noexcept { return background_; }
    void SetBackgroundColor(Color color) noexcept { background_ = color; }
    Color ContentColor() const noexcept { return content_; }
    void SetContentColor(Color color) noexcept { content_ = color; }

    // --- the front ends' side ---
    // What the last pass drew.
    const std::vector<GuiCommand>& Commands() const noexcept { return commands_; }
    // Grows whenever a pass drew something else than the one before.
    std::uint64_t Version() const noexcept { return version_; }
    // Presses the button of the last pass with this key (its Button answers true in the next pass); false when
    // the last pass drew no such button.
    bool Press(std::string_view key);
    // The front end moved the window (a drag): its next Window call answers the area at this position.
    void MoveWindow(std::int32_t id, Vector2 position);

private:
    bool TakePress(const std::string& key);
    std::string NextKey(std::string_view text);
    // A command drawn in the current window with the current colours.
    GuiCommand Drawn(GuiCommandKind kind, std::string_view text, const GuiStyle& style) const;
    // Adds a button with its key; true when it was pressed.
    bool AddButton(GuiCommand command);

    std::vector<IGuiDrawer*> drawers_;
    std::vector<GuiCommand> commands_;
    std::vector<GuiCommand> building_;
    std::set<std::string> pressed_;
    std::set<std::string> pressedNow_;
    std::map<std::int32_t, Vector2> moved_;
    std::map<std::string, std::int32_t, std::less<>> keyCounts_;
    Color background_ = Color::White();
    Color content_ = Color::White();
    std::int32_t window_ = -1;
    std::uint64_t passes_ = 0;
    std::uint64_t version_ = 0;
    bool inPass_ = false;
    bool covered_ = false;
};

} // namespace Corvella::Engine::UI
