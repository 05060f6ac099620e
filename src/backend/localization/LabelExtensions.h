#pragma once

// How the game's labels receive their texts. When the current language is written right to left (or the
// caller forces it) and the text starts, outside rich-text tags, with a Hebrew or Arabic letter, the text is
// shaped (Arabic letters joined; tags and digits kept) and set in the form a right-to-left label lays out, the
// label's left-side alignments turn to their right-side twins and its right-to-left flag goes on. Any other
// text is set as it is, right-side alignments turn to their left-side twins and the flag goes off. Centred and
// justified alignments never change. Main thread only (one shared shaping buffer).

#include "platform/ui/TextLabel.h"

#include <string>
#include <string_view>

namespace Corvella::Localization {

struct LabelExtensions {
    // Room of the shared shaping buffer, in code points, made once.
    static constexpr std::size_t BufferCapacity = 2048;

    static void SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtlConvertion);
    // The shared provider's text of the key (`defaultValue` without a provider or a text).
    static void SetLocalizedTextId(Engine::UI::TextLabel& label, std::string_view key, std::string_view defaultValue,
                                   bool forceRtlConvertion);
    // The common display steps with the decision made.
    static void SetLocalizedTextInternal(Engine::UI::TextLabel& label, std::string text, bool convert);
};

} // namespace Corvella::Localization
