#include "platform/window/Bidi.h"

#include <fribidi.h>

#include <cstddef>

namespace Corvella::Engine::Window {

std::vector<TextRun> Bidi::VisualRightToLeft(const std::vector<TextRun>& line) {
    std::vector<FriBidiChar> logical;
    std::vector<std::size_t> runOf;
    for (std::size_t r = 0; r < line.size(); ++r) {
        const std::string& text = line[r].text;
        std::vector<FriBidiChar> chars(text.size() + 1);
        const FriBidiStrIndex count = fribidi_charset_to_unicode(
            FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), chars.data());
        logical.insert(logical.end(), chars.begin(), chars.begin() + count);
        runOf.insert(runOf.end(), static_cast<std::size_t>(count), r);
    }
    if (logical.empty()) {
        return line;
    }
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiChar> visual(logical.size() + 1);
    std::vector<FriBidiStrIndex> visualToLogical(logical.size());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, visualToLogical.data(), nullptr) ==
        0) {
        return line;
    }
    std::vector<TextRun> out;
    std::vector<FriBidiChar> pending;
    std::size_t pendingRun = 0;
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        std::string utf8(pending.size() * 4 + 1, '\0');
        const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
            FRIBIDI_CHAR_SET_UTF8, pending.data(), static_cast<FriBidiStrIndex>(pending.size()), utf8.data());
        utf8.resize(static_cast<std::size_t>(bytes));
        TextRun run = line[pendingRun];
        run.text = std::move(utf8);
        out.push_back(std::move(run));
        pending.clear();
    };
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        const std::size_t run = runOf[static_cast<std::size_t>(visualToLogical[static_cast<std::size_t>(i)])];
        if (!pending.empty() && run != pendingRun) {
            flush();
        }
        pendingRun = run;
        pending.push_back(visual[static_cast<std::size_t>(i)]);
    }
    flush();
    return out;
}

} // namespace Corvella::Engine::Window
