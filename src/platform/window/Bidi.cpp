/*
 * Flattens the runs of a line into one string of code points, has the shared helper reorder it,
 * and cuts the result back into styled runs. A list of run indices, kept parallel to the string
 * and read through the helper's visual-to-logical map, tells which run each drawn character came
 * from.
 */
#include "platform/window/Bidi.h"

#include "framework/globalization/Bidi.h"
#include "framework/globalization/Unicode.h"

#include <cstddef>
#include <string>

namespace Corvella::Engine::Window {

namespace Unicode = Globalization::Unicode;

std::vector<TextRun> Bidi::VisualRightToLeft(const std::vector<TextRun>& line) {
    std::u32string logical;
    std::vector<std::size_t> runOf;
    for (std::size_t r = 0; r < line.size(); ++r) {
        const std::string& text = line[r].text;
        std::size_t offset = 0;
        while (offset < text.size()) {
            char32_t c = 0;
            if (!Unicode::TryDecodeUtf8(text, offset, c)) {
                // A stray byte is drawn as the replacement character.
                c = U'\uFFFD';
                ++offset;
            }
            logical.push_back(c);
            runOf.push_back(r);
        }
    }
    // Without characters there is nothing to reorder and the runs go back unchanged. On the path
    // below, a run with empty text leaves no trace in the result.
    if (logical.empty()) {
        return line;
    }
    std::vector<std::size_t> visualToLogical;
    const std::u32string visual = Globalization::Bidi::VisualRightToLeft(logical, &visualToLogical);

    std::vector<TextRun> out;
    std::string pending;
    std::size_t pendingRun = 0;
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        TextRun run = line[pendingRun];
        run.text = std::move(pending);
        out.push_back(std::move(run));
        pending.clear();
    };
    for (std::size_t i = 0; i < visual.size(); ++i) {
        const std::size_t run = runOf[visualToLogical[i]];
        // The cut falls where the source run changes in visual order, so one logical run can come
        // out as several pieces with the same style.
        if (!pending.empty() && run != pendingRun) {
            flush();
        }
        pendingRun = run;
        Unicode::AppendUtf8(pending, visual[i]);
    }
    flush();
    return out;
}

} // namespace Corvella::Engine::Window
