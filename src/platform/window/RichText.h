#pragma once

// Splits a label's text into runs of one style for drawing. The tags are found by the label's own rule (see
// TextLabel::StripTags), so the runs hold exactly the label's plain text. Understood tags:
//   <color=NAME>, <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA> (quotes allowed), the short form <#RRGGBB>,
//   and </color> back to the colour before; <b> </b>, <i> </i>.
// Names: black, blue, cyan, green, grey (gray), magenta, orange, purple, red, white, yellow. Tags are not case
// sensitive. A colour that cannot be read keeps the current colour; every other tag draws nothing.

#include "platform/engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine::Window {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct RichText {
    // The runs of `text` with `base` as the colour outside colour tags; one run when `rich` is off. Empty runs
    // are left out; neighbouring runs of the same style are joined.
    static std::vector<TextRun> Parse(std::string_view text, bool rich, Color base);
    // A colour by name or "#RGB", "#RRGGBB", "#RRGGBBAA"; nullopt when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Corvella::Engine::Window
