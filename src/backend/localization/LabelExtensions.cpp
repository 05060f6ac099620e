/*
 * Decides for each text whether the label shows it right to left, then sets text, alignment and
 * flag together. The two public entry points work out the text and whether conversion is wanted,
 * from the caller's flag and the shared provider's culture. SetLocalizedTextInternal then converts
 * only if the text itself qualifies. Labels can be reused between languages, because alignments
 * are mirrored in both directions.
 */
#include "backend/localization/LabelExtensions.h"

#include "backend/localization/LocalizationExtensions.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/globalization/Bidi.h"
#include "framework/globalization/Unicode.h"

#include <utility>

namespace Corvella::Localization {

namespace {

using Engine::UI::TextAlignment;
using Globalization::Bidi;

// Built on first use and kept, so later texts reuse its storage.
std::u32string& SharedBuffer() {
    static std::u32string buffer = [] {
        std::u32string made;
        made.reserve(LabelExtensions::BufferCapacity);
        return made;
    }();
    return buffer;
}

bool IsRightToLeft(const ILocalizationProvider* provider) {
    if (provider == nullptr) {
        return false;
    }
    const Globalization::CulturePtr& culture = provider->Culture();
    return culture && culture->IsRightToLeft();
}

// The left-side alignments and their right-side twins.
constexpr std::pair<TextAlignment, TextAlignment> Twins[] = {{TextAlignment::TopLeft, TextAlignment::TopRight},
                                                             {TextAlignment::Left, TextAlignment::Right},
                                                             {TextAlignment::BottomLeft, TextAlignment::BottomRight}};

// With rightToLeft, TopLeft becomes TopRight and TopRight stays; without it, the reverse.
// Repeating a call therefore changes nothing more.
TextAlignment Mirrored(TextAlignment alignment, bool rightToLeft) {
    for (const auto& [left, right] : Twins) {
        if (rightToLeft && alignment == left) {
            return right;
        }
        if (!rightToLeft && alignment == right) {
            return left;
        }
    }
    return alignment;
}

} // namespace

void LabelExtensions::SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtlConvertion) {
    const auto shared = LocalizationProvider::Shared();
    SetLocalizedTextInternal(label, std::move(text), forceRtlConvertion || IsRightToLeft(shared.get()));
}

void LabelExtensions::SetLocalizedTextId(Engine::UI::TextLabel& label, std::string_view key,
                                         std::string_view defaultValue, bool forceRtlConvertion) {
    // The local pointer keeps the provider alive through both uses below, even if the shared one
    // is replaced meanwhile.
    const auto shared = LocalizationProvider::Shared();
    if (!shared) {
        SetLocalizedTextInternal(label, std::string(defaultValue), forceRtlConvertion);
        return;
    }
    SetLocalizedTextInternal(label, LocalizationExtensions::GetString(shared.get(), key, defaultValue),
                             forceRtlConvertion || IsRightToLeft(shared.get()));
}

void LabelExtensions::SetLocalizedTextInternal(Engine::UI::TextLabel& label, std::string text, bool convert) {
    bool converted = false;
    std::u32string codePoints;
    // Text that cannot be decoded to code points skips the conversion and is set unchanged.
    if (convert && !text.empty() && Bidi::IsRightToLeftInput(std::string_view(text)) &&
        Globalization::Unicode::TryToCodePoints(text, codePoints)) {
        std::u32string& buffer = SharedBuffer();
        // The buffer still holds the previous text; clearing drops that but keeps the capacity.
        buffer.clear();
        Bidi::Shape(codePoints, buffer, Globalization::RightToLeftShapeOptions{false, true, true});
        // Reversal must follow shaping, which needs the letters in reading order to join them.
        Bidi::Reverse(buffer, 0, buffer.size());
        text = Globalization::Unicode::ToUtf8(buffer);
        converted = true;
    }
    label.SetText(std::move(text));
    // Follows what was done, not what was asked: an English text under a Hebrew culture gets left
    // alignment and no flag.
    label.SetAlignment(Mirrored(label.Alignment(), converted));
    label.SetIsRightToLeftText(converted);
}

} // namespace Corvella::Localization
