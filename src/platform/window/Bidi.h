#pragma once

// Right-to-left lines: the runs of one line in logical order, reordered for drawing from left to right by the
// shared bidirectional helper (framework/globalization/Bidi.h: a right-to-left paragraph, Arabic letters in
// their joined forms). Each character keeps the style of the run it came from.

#include "platform/window/RichText.h"

#include <vector>

namespace Corvella::Engine::Window {

struct Bidi {
    static std::vector<TextRun> VisualRightToLeft(const std::vector<TextRun>& line);
};

} // namespace Corvella::Engine::Window
