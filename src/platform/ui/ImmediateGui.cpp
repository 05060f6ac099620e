/*
 * Records what the drawers describe in a pass as a command list and answers button presses by key.
 * RunPass gathers commands in building_ and swaps them into commands_ only when they differ, so
 * the front ends read a finished list between passes. Press and MoveWindow store input that the
 * next pass consumes, and the key from NextKey ties a button of one pass to the same button in the
 * next.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <exception>

namespace Corvella::Engine::UI {

ImmediateGui::ImmediateGui() = default;
ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::AddDrawer(IGuiDrawer* drawer) {
    if (drawer && std::find(drawers_.begin(), drawers_.end(), drawer) == drawers_.end()) {
        drawers_.push_back(drawer);
    }
}

void ImmediateGui::RemoveDrawer(IGuiDrawer* drawer) {
    std::erase(drawers_, drawer);
}

void ImmediateGui::RunPass() {
    ++passes_;
    building_.clear();
    keyCounts_.clear();
    // Taken out before any drawer runs, so a press made during this pass waits for the next one.
    pressedNow_ = std::exchange(pressed_, {});
    if (!covered_) {
        inPass_ = true;
        // A drawer may add or remove drawers while it draws: the pass walks a copy.
        const std::vector<IGuiDrawer*> drawers = drawers_;
        for (IGuiDrawer* drawer : drawers) {
            // A drawer removed earlier in this pass may be gone already, so its pointer is looked
            // up before it is called. One added during the pass first draws in the next.
            if (std::find(drawers_.begin(), drawers_.end(), drawer) == drawers_.end()) {
                continue;
            }
            // Colours and window are reset so that nothing one drawer set carries over to the
            // next.
            background_ = Color::White();
            content_ = Color::White();
            window_ = -1;
            try {
                drawer->OnGui(*this);
            } catch (...) {
                // Commands the drawer added before it raised stay in the list.
                Debug::LogException(std::current_exception());
            }
        }
        inPass_ = false;
    }
    // Presses and moves that no call claimed are dropped here, also in a covered pass, so they
    // cannot take effect later.
    pressedNow_.clear();
    moved_.clear();
    if (building_ != commands_) {
        commands_.swap(building_);
        ++version_;
    }
}

// Window id and text make the key, with a counter for repeats: two "Buy" buttons in window 100 get
// "100/Buy" and "100/Buy#1". Repeats are told apart by call order alone, so a press finds its
// button only if that order holds from pass to pass.
std::string ImmediateGui::NextKey(std::string_view text) {
    std::string key = std::to_string(window_);
    key += '/';
    key += text;
    const std::int32_t occurrence = keyCounts_[key]++;
    if (occurrence > 0) {
        key += '#';
        key += std::to_string(occurrence);
    }
    return key;
}

bool ImmediateGui::TakePress(const std::string& key) {
    // Erasing makes a press answer true once.
    return pressedNow_.erase(key) > 0;
}

GuiCommand ImmediateGui::Drawn(GuiCommandKind kind, std::string_view text, const GuiStyle& style) const {
    GuiCommand command;
    command.Kind = kind;
    command.Text = std::string(text);
    command.WindowId = window_;
    command.Background = background_;
    command.Content = content_;
    command.Style = style;
    return command;
}

bool ImmediateGui::AddButton(GuiCommand command) {
    command.Key = NextKey(command.Text);
    const bool pressed = TakePress(command.Key);
    building_.push_back(std::move(command));
    return pressed;
}

bool ImmediateGui::Button(const Engine::Rect& area, std::string_view text, const GuiStyle& style) {
    GuiCommand command = Drawn(GuiCommandKind::Button, text, style);
    command.Area = area;
    return AddButton(std::move(command));
}

Engine::Rect ImmediateGui::Window(std::int32_t id, const Engine::Rect& area, std::string_view title,
                                  const std::function<void(ImmediateGui&)>& contents) {
    Engine::Rect now = area;
    // Only the position is replaced; the size stays the caller's. The move is forgotten after the
    // pass, so the caller must keep the returned area and hand it in next time.
    if (const auto moved = moved_.find(id); moved != moved_.end()) {
        now.x = moved->second.x;
        now.y = moved->second.y;
    }
    GuiCommand begin;
    begin.Kind = GuiCommandKind::BeginWindow;
    begin.Text = std::string(title);
    begin.Key = std::to_string(id);
    begin.WindowId = id;
    begin.Area = now;
    begin.Background = background_;
    begin.Content = content_;
    building_.push_back(std::move(begin));
    // Kept so that a window drawn inside another gives the outer id back, also when the contents
    // raise.
    const std::int32_t outer = window_;
    window_ = id;
    try {
        if (contents) {
            contents(*this);
        }
    } catch (...) {
        window_ = outer;
        throw;
    }
    window_ = outer;
    GuiCommand end;
    end.Kind = GuiCommandKind::EndWindow;
    end.WindowId = id;
    building_.push_back(std::move(end));
    return now;
}

void ImmediateGui::DragWindow() {
    // Searches from the end because the window being drawn is the latest BeginWindow with its id.
    for (auto it = building_.rbegin(); it != building_.rend(); ++it) {
        if (it->Kind == GuiCommandKind::BeginWindow && it->WindowId == window_) {
            it->Draggable = true;
            return;
        }
    }
}

void ImmediateGui::BeginRow() {
    building_.push_back(Drawn(GuiCommandKind::BeginRow, {}, GuiStyle{}));
}

void ImmediateGui::EndRow() {
    GuiCommand command;
    command.Kind = GuiCommandKind::EndRow;
    command.WindowId = window_;
    building_.push_back(std::move(command));
}

void ImmediateGui::Label(std::string_view text, const GuiStyle& style) {
    building_.push_back(Drawn(GuiCommandKind::Label, text, style));
}

bool ImmediateGui::Button(std::string_view text, const GuiStyle& style) {
    return AddButton(Drawn(GuiCommandKind::Button, text, style));
}

void ImmediateGui::FlexibleSpace() {
    GuiCommand command;
    command.Kind = GuiCommandKind::FlexibleSpace;
    command.WindowId = window_;
    building_.push_back(std::move(command));
}

bool ImmediateGui::Press(std::string_view key) {
    const bool known = std::any_of(commands_.begin(), commands_.end(), [&](const GuiCommand& command) {
        // Windows carry keys too, so the kind is checked as well.
        return command.Kind == GuiCommandKind::Button && command.Key == key;
    });
    if (known) {
        pressed_.insert(std::string(key));
    }
    return known;
}

void ImmediateGui::MoveWindow(std::int32_t id, Vector2 position) {
    moved_[id] = position;
}

} // namespace Corvella::Engine::UI
