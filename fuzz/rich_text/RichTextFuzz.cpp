// Label texts with markup (from layouts, localization and server messages) as the window draws them: split
// into style runs, and reordered for right-to-left lines. Without markup the one run is the text itself.

#include "FuzzSupport.h"

#include "platform/window/Bidi.h"
#include "platform/window/RichText.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::Window;

namespace {

std::string Joined(const std::vector<TextRun>& runs) {
    std::string text;
    for (const auto& run : runs) {
        text += run.text;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0; // a label, not a book
    }
    const std::string_view text = Fuzz::AsText(data, size);
    const Color base{0.2f, 0.4f, 0.6f, 1.0f};
    const auto plain = RichText::Parse(text, false, base);
    Fuzz::Check(Joined(plain) == text, "a text without markup was drawn as another text");
    const auto rich = RichText::Parse(text, true, base);
    for (const auto& run : rich) {
        Fuzz::Check(!run.text.empty(), "an empty run was kept");
    }
    static_cast<void>(RichText::ParseColor(text));
    static_cast<void>(Bidi::VisualRightToLeft(rich));
    return 0;
}
