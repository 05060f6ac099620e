/*
 * Feeds mouse events to a private ImGui context and draws a GUI pass with it through SDL. Handle
 * records the pointer between frames and decides whether an event is taken; Draw passes that state
 * to ImGui, lets PassLayout turn the pass's commands into windows and widgets, and Render sends
 * the resulting triangles to the renderer. The areas gathered during one Draw are what Handle
 * tests presses against until the next. Each entry point puts back the ImGui context that was
 * current before it, except the destructor and Handle, which do not switch it themselves.
 */
#include "platform/window/GuiOverlay.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/window/InputRouter.h"
#include "platform/window/SdlLibraries.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Engine::Window {

namespace {

// ImGui's own font is 13 pixels high: a style's font size scales it.
constexpr float GuiBaseFontSize = 13.0f;

ImVec4 ToImGui(const Color& color) {
    return ImVec4(color.r, color.g, color.b, color.a);
}

// The pass's colours tint its skin: white leaves ImGui's own colour of that part, any other is drawn as it is.
void PushColour(ImGuiCol part, const Color& color) {
    // All four channels must be full: white at half alpha is not the "leave it" value and is drawn
    // as given.
    const bool white = color.r >= 1.0f && color.g >= 1.0f && color.b >= 1.0f && color.a >= 1.0f;
    // Something is pushed in both cases, so callers can pop a fixed number of colours.
    ImGui::PushStyleColor(part, white ? ImGui::GetStyleColorVec4(part) : ToImGui(color));
}

// Keeps the area of the window being drawn.
void KeepArea(std::vector<GuiOverlay::Area>& areas) {
    // Reads ImGui's current window, so it must be called between Begin and End.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    areas.push_back(GuiOverlay::Area{position.x, position.y, size.x, size.y});
}

// A button in the pass's colours; a click presses its key in the pass.
void DrawButton(UI::ImmediateGui& gui, const UI::GuiCommand& command, ImVec2 size) {
    PushColour(ImGuiCol_Button, command.Background);
    PushColour(ImGuiCol_Text, command.Content);
    // ImGui shows only the part before "##" but makes the widget's identity from the whole, so two
    // buttons with the same text stay apart by their keys.
    const std::string label = command.Text + "##" + command.Key;
    if (ImGui::Button(label.c_str(), size)) {
        gui.Press(command.Key);
    }
    ImGui::PopStyleColor(2);
}

// A size of 26 gives a scale of 2; zero or less means no size was set and leaves ImGui's own.
float FontScale(const UI::GuiStyle& style) {
    return style.FontSize > 0 ? style.FontSize / GuiBaseFontSize : 1.0f;
}

// One pass's commands laid out as ImGui windows and widgets.
class PassLayout {
public:
    // A new layout is made for each Draw, so the row and window flags start cleared, while the
    // window places in placed_ last from frame to frame.
    PassLayout(UI::ImmediateGui& gui, std::vector<GuiOverlay::Area>& areas, std::map<std::int32_t, Vector2>& placed)
        : gui_(gui), areas_(areas), placed_(placed) {}

    // Walks the commands once, in order; the flags below carry what an earlier command means for a
    // later one.
    void Run() {
        const std::vector<UI::GuiCommand>& commands = gui_.Commands();
        for (std::size_t at = 0; at < commands.size(); ++at) {
            const UI::GuiCommand& command = commands[at];
            switch (command.Kind) {
            case UI::GuiCommandKind::Button:
                // A negative window id marks a button that stands outside the pass's windows and
                // brings its own area.
                if (command.WindowId < 0) {
                    FreeButton(command);
                } else {
                    Item(command);
                }
                break;
            case UI::GuiCommandKind::BeginWindow:
                BeginWindow(command);
                break;
            case UI::GuiCommandKind::EndWindow:
                EndWindow();
                break;
            case UI::GuiCommandKind::BeginRow:
                inRow_ = true;
                firstInRow_ = true;
                // Painted before the row's items are laid out, since ImGui draws in the order of
                // the calls and the colour must lie behind them.
                RowBackground(command, commands, at);
                break;
            case UI::GuiCommandKind::EndRow:
                inRow_ = false;
                flexible_ = false;
                break;
            case UI::GuiCommandKind::Label:
                Item(command);
                break;
            case UI::GuiCommandKind::FlexibleSpace:
                // A flexible space outside a row has no effect.
                flexible_ = inRow_;
                break;
            }
        }
        // A pass that ends with a window still open gets it closed here, because ImGui needs an
        // End for each Begin.
        if (open_) {
            EndWindow();
        }
    }

private:
    void FreeButton(const UI::GuiCommand& command) {
        const std::string name = "##free" + command.Key;
        ImGui::SetNextWindowPos(ImVec2(command.Area.x, command.Area.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(command.Area.width, command.Area.height), ImGuiCond_Always);
        // Without padding and border the button starts at the window's corner and takes up the
        // area the pass asked for.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing);
        // The font scale belongs to the current window, so it can only be set after Begin.
        ImGui::SetWindowFontScale(FontScale(command.Style));
        DrawButton(gui_, command, ImVec2(command.Area.width, command.Area.height));
        KeepArea(areas_);
        ImGui::End();
        ImGui::PopStyleVar(2);
    }

    void BeginWindow(const UI::GuiCommand& command) {
        // The pass's windows do not nest: a new one closes the one before.
        if (open_) {
            EndWindow();
        }
        const Vector2 asked{command.Area.x, command.Area.y};
        const auto placed = placed_.find(command.WindowId);
        // The pass's place wins when it asks for another one than where the window was last put (a drag has
        // already been handed to it).
        if (placed == placed_.end() || placed->second.x != asked.x || placed->second.y != asked.y) {
            ImGui::SetNextWindowPos(ImVec2(asked.x, asked.y), ImGuiCond_Always);
        }
        // The size is imposed each frame, so it follows the pass and never the user.
        ImGui::SetNextWindowSize(ImVec2(command.Area.width, command.Area.height), ImGuiCond_Always);
        // Stays pushed until EndWindow pops it; the two must remain a pair.
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ToImGui(Color(0.1f, 0.1f, 0.1f, 0.85f)));
        const std::string name = command.Text + "##window" + std::to_string(command.WindowId);
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar;
        if (!command.Draggable) {
            flags |= ImGuiWindowFlags_NoMove;
        }
        ImGui::Begin(name.c_str(), nullptr, flags);
        open_ = true;
        const ImVec2 at = ImGui::GetWindowPos();
        // Example: the window was put at (10, 10) and the pass asks for that again, so no position
        // is forced and ImGui may drag it to (30, 10). That place is stored and reported to the
        // pass. If the next pass asks for (30, 10), the drag goes on undisturbed; if it asks for
        // (50, 10), the window is moved there.
        placed_[command.WindowId] = Vector2{at.x, at.y};
        if (at.x != asked.x || at.y != asked.y) {
            gui_.MoveWindow(command.WindowId, Vector2{at.x, at.y});
        }
    }

    void EndWindow() {
        // The area is taken before End, while this window is still the current one.
        KeepArea(areas_);
        ImGui::End();
        ImGui::PopStyleColor();
        open_ = false;
        // A row left open must not carry its state into the next window.
        inRow_ = false;
        flexible_ = false;
    }

    // A row's background colour behind the whole width of the window, as high as its highest item (white: none,
    // the window's own).
    void RowBackground(const UI::GuiCommand& row, const std::vector<UI::GuiCommand>& commands, std::size_t at) {
        const Color& colour = row.Background;
        if (!open_ || (colour.r >= 1.0f && colour.g >= 1.0f && colour.b >= 1.0f && colour.a >= 1.0f)) {
            return;
        }
        const ImGuiStyle& style = ImGui::GetStyle();
        float height = 0;
        // The items are not laid out yet, so their heights are worked out by looking ahead.
        // Labels, buttons and flexible spaces belong to the row; any other command, normally its
        // EndRow, stops the search.
        for (std::size_t next = at + 1; next < commands.size(); ++next) {
            const UI::GuiCommand& item = commands[next];
            if (item.Kind != UI::GuiCommandKind::Label && item.Kind != UI::GuiCommandKind::Button) {
                if (item.Kind == UI::GuiCommandKind::FlexibleSpace) {
                    continue;
                }
                break;
            }
            // Example: a font size of 26 gives 26 pixels of text; a button with a vertical frame
            // padding of 3 makes that 32; a style height of 40 wins over both.
            float text = GuiBaseFontSize * FontScale(item.Style);
            if (item.Kind == UI::GuiCommandKind::Button) {
                text += style.FramePadding.y * 2.0f;
            }
            height = std::max({height, text, item.Style.Height});
        }
        // A row without labels or buttons has nothing to be painted behind.
        if (height <= 0) {
            return;
        }
        // The cursor stands where the row's first item will go. The content region's edge is
        // relative to the window, so the window's position is added to reach screen coordinates.
        const ImVec2 from = ImGui::GetCursorScreenPos();
        const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        ImGui::GetWindowDrawList()->AddRectFilled(from, ImVec2(std::max(right, from.x), from.y + height),
                                                  ImGui::GetColorU32(ToImGui(colour)));
    }

    // A label or a window's button, beside the one before it in a row; after a flexible space, at the right end.
    void Item(const UI::GuiCommand& command) {
        // Labels and window buttons need an open window; outside one they are dropped.
        if (!open_) {
            return;
        }
        // Set before the text is measured, so that the width and height below are those of this
        // item's font size.
        ImGui::SetWindowFontScale(FontScale(command.Style));
        const ImGuiStyle& style = ImGui::GetStyle();
        const bool button = command.Kind == UI::GuiCommandKind::Button;
        const ImVec2 text = ImGui::CalcTextSize(command.Text.c_str());
        float width = button ? text.x + style.FramePadding.x * 2.0f : text.x;
        width = std::max(width, command.Style.MinWidth);
        if (inRow_ && !firstInRow_) {
            if (flexible_) {
                const float right = ImGui::GetWindowContentRegionMax().x;
                // The offset counts from the window's left edge: with the content ending at 300
                // and an item 80 wide, it starts at 220. When the item is wider than the content
                // the offset becomes 0, which ImGui reads as a plain SameLine, directly after the
                // item before.
                ImGui::SameLine(std::max(right - width, 0.0f));
            } else {
                ImGui::SameLine();
            }
        } else if (inRow_ && flexible_) {
            // The row's first item has nothing to share a line with, so the cursor itself is moved
            // to the right end.
            ImGui::SetCursorPosX(std::max(ImGui::GetWindowContentRegionMax().x - width, 0.0f));
        }
        firstInRow_ = false;
        // The space is used up by the item that follows it.
        flexible_ = false;
        if (button) {
            // A width or height of 0 lets ImGui fit that side to the label.
            DrawButton(gui_, command, ImVec2(command.Style.MinWidth, command.Style.Height));
        } else {
            if (command.Style.Height > 0 && command.Style.Height > text.y) {
                // Centres the text in the height asked for: 13 pixels of text in 40 start 13.5
                // lower.
                ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (command.Style.Height - text.y) * 0.5f);
            }
            PushColour(ImGuiCol_Text, command.Content);
            // Shown as it stands; ImGui::Text would read a percent sign in it as a format.
            ImGui::TextUnformatted(command.Text.c_str());
            ImGui::PopStyleColor();
        }
    }

    UI::ImmediateGui& gui_;
    std::vector<GuiOverlay::Area>& areas_;
    std::map<std::int32_t, Vector2>& placed_;
    bool open_ = false;
    bool inRow_ = false;
    bool firstInRow_ = false;
    bool flexible_ = false;
};

} // namespace

GuiOverlay::GuiOverlay(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext does not replace a context that is already current, so the new one is selected
    // explicitly before its settings are touched.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the font atlas; the pixels stay the atlas's property and are only read here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // A constructor that throws gets no destructor call, so the context is released here and the
    // caller's is put back.
    if (!font_) {
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous);
        throw InvalidOperationException("The GUI's font cannot be drawn: " + SdlLibraries::LastError());
    }
    SDL_UpdateTexture(font_, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
    // The texture pointer itself serves as ImGui's texture id; Render casts it back.
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
    ImGui::SetCurrentContext(previous);
}

// The renderer is not owned and must outlive the overlay, as destroying an SDL renderer frees its
// textures too.
GuiOverlay::~GuiOverlay() {
    ImGui::DestroyContext(context_);
    if (font_) {
        SDL_DestroyTexture(font_);
    }
}

bool GuiOverlay::Handle(const SDL_Event& event, const WindowView& view, Vector2 screenSize) {
    // Maps the view onto the screen with y still growing downward, as ImGui expects. With a view
    // at x 100 and 400 wide on a screen of 800, window x 300 becomes 400. An empty view would
    // divide by zero, so the point passes unchanged.
    const auto toScreen = [&](float x, float y) {
        if (view.width <= 0.0f || view.height <= 0.0f) {
            return Vector2{x, y};
        }
        return Vector2{(x - view.x) * screenSize.x / view.width, (y - view.y) * screenSize.y / view.height};
    };
    // The right and bottom edges are outside, so areas that touch do not share a pixel.
    const auto over = [&](Vector2 at) {
        for (const Area& area : areas_) {
            if (at.x >= area.x && at.x < area.x + area.width && at.y >= area.y && at.y < area.y + area.height) {
                return true;
            }
        }
        return false;
    };
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; these are left to the touch handling.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        // The position is kept even when the move is not taken, so ImGui can highlight what the
        // pointer is over.
        mouse_ = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return captured_;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        mouse_ = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (!over(mouse_)) {
            return false;
        }
        captured_ = true;
        mouseDown_ = true;
        // A new press has not been shown to ImGui yet, and it cancels a release still waiting from
        // the one before.
        downSeen_ = false;
        releaseAfterDraw_ = false;
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        mouse_ = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (!captured_) {
            return false;
        }
        // ImGui reads the button's state once a frame. If no Draw has shown it pressed yet, the
        // release is put off; otherwise a quick click would leave no trace.
        if (downSeen_) {
            mouseDown_ = false;
            captured_ = false;
        } else {
            releaseAfterDraw_ = true;
        }
        return true;
    default:
        return false;
    }
}

void GuiOverlay::Draw(UI::ImmediateGui& gui, Vector2 screenSize, float deltaSeconds) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Kept at one pixel or more, so ImGui never gets an empty or negative display.
    io.DisplaySize = ImVec2(std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f));
    // ImGui needs a positive time step, so a paused or first frame counts as a sixtieth of a
    // second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    io.MousePos = ImVec2(mouse_.x, mouse_.y);
    io.MouseDown[0] = mouseDown_ && captured_;
    downSeen_ = downSeen_ || io.MouseDown[0];
    // Emptied even when the pass is covered and nothing is laid out, so presses then go through to
    // the UI.
    areas_.clear();
    ImGui::NewFrame();
    if (!gui.IsCovered()) {
        PassLayout(gui, areas_, placed_).Run();
    }
    ImGui::Render();
    // Judged by the windows laid out, not by the triangles drawn.
    drew_ = !areas_.empty();
    Render();
    // This frame showed the button down; clearing it now lets the next Draw show it up, which is
    // when ImGui counts the click.
    if (releaseAfterDraw_) {
        releaseAfterDraw_ = false;
        mouseDown_ = false;
        captured_ = false;
    }
    ImGui::SetCurrentContext(previous);
}

void GuiOverlay::Render() {
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) {
        return;
    }
    const ImVec2 origin = data->DisplayPos;
    for (int list = 0; list < data->CmdListsCount; ++list) {
        const ImDrawList* commands = data->CmdLists[list];
        const ImDrawVert* vertices = commands->VtxBuffer.Data;
        const ImDrawIdx* indices = commands->IdxBuffer.Data;
        for (int index = 0; index < commands->CmdBuffer.Size; ++index) {
            const ImDrawCmd& command = commands->CmdBuffer[index];
            // Commands with a callback carry no triangles to draw.
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            const float x1 = command.ClipRect.x - origin.x;
            const float y1 = command.ClipRect.y - origin.y;
            const float x2 = command.ClipRect.z - origin.x;
            const float y2 = command.ClipRect.w - origin.y;
            // Fully clipped commands are skipped, since their rectangle would have no size.
            if (x2 <= x1 || y2 <= y1) {
                continue;
            }
            const SDL_Rect clip{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                                static_cast<int>(y2 - y1)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its own vertex offset, so the pointers start there
            // and the vertex count passed is what remains of the buffer. Position, colour and
            // texture coordinates lie interleaved in one vertex, hence the same stride for all
            // three.
            const ImDrawVert* first = vertices + command.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // ImGui's colours are bytes in the order red, green, blue, alpha, as SDL_Color's.
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(command.GetTexID()), &first->pos.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&first->col), stride, &first->uv.x, stride,
                                  commands->VtxBuffer.Size - static_cast<int>(command.VtxOffset),
                                  indices + command.IdxOffset, static_cast<int>(command.ElemCount),
                                  static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Lifts the clipping, which would otherwise cut whatever is drawn on this renderer next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

} // namespace Corvella::Engine::Window
