#pragma once

// A rich-text label: text with markup tags ("<color=red>", "<b>", "</b>"), colour, alignment, font size and
// a right-to-left flag. The headless layer has no fonts: a line is measured as half the font size per
// letter and 1.2 font sizes high, which is enough for layout groups and fitters to behave.

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Engine::UI {

enum class TextAlignment : std::int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};

class TextLabel : public Graphic, public ILayoutElement {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}
    TextLabel(const TextLabel&) = default;

    const std::string& Text() const noexcept { return text_; }
    // Virtual so that a label kind may decide something from every text it is given (its direction, say).
    virtual void SetText(std::string text) { SetLayoutValue(text_, std::move(text)); }
    float FontSize() const noexcept { return fontSize_; }
    void SetFontSize(float size) noexcept { SetLayoutValue(fontSize_, size); }
    TextAlignment Alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAlignment alignment) noexcept { SetLayoutValue(alignment_, alignment); }
    bool IsRightToLeftText() const noexcept { return rightToLeft_; }
    void SetIsRightToLeftText(bool value) noexcept { SetLayoutValue(rightToLeft_, value); }
    bool RichText() const noexcept { return richText_; }
    void SetRichText(bool value) noexcept { SetLayoutValue(richText_, value); }
    // The text of a running clock (a countdown rewritten every second): a reader of the screen as text takes it
    // as it is whenever it reads the screen, but does not count its changes alone as a new screen.
    bool IsRunningClock() const noexcept { return runningClock_; }
    void SetRunningClock(bool value) noexcept { runningClock_ = value; }

    // The text without markup tags (when rich text is on).
    std::string PlainText() const;
    // Removes markup tags: "<" + a letter, "/" or "#" + anything but "<" up to ">".
    static std::string StripTags(std::string_view text);

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool rightToLeft_ = false;
    bool richText_ = true;
    bool runningClock_ = false;
};

} // namespace Corvella::Engine::UI
