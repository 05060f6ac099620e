/*
 * Tells a text's direction by decoding its first UTF-8 character and looking its lowered form up
 * in a set decoded from `textMatrix_`. SetTextMatrix empties that set, and IsMarking builds it
 * again before the next lookup.
 */
#include "ui/effects/LabelRTLByMatrix.h"

#include "framework/globalization/Unicode.h"

#include <algorithm>

namespace Corvella::Effects {

void RtlCharacterMatrix::SetTextMatrix(std::string characters) {
    textMatrix_ = std::move(characters);
    alphabet_.clear();
    built_ = false;
}

void RtlCharacterMatrix::BuildAlphabet() {
    alphabet_.clear();
    std::size_t offset = 0;
    while (offset < textMatrix_.size()) {
        char32_t c = 0;
        if (Globalization::Unicode::TryDecodeUtf8(textMatrix_, offset, c)) {
            alphabet_.push_back(c);
        } else {
            // Steps over one byte, so the loop moves on even when the decoder leaves the offset
            // where it was.
            ++offset;
        }
    }
    built_ = true;
}

bool RtlCharacterMatrix::IsMarking(char32_t c) {
    if (!built_) {
        BuildAlphabet();
    }
    return c != U'\0' && !alphabet_.empty() && alphabet_.find(c) != std::u32string::npos;
}

bool RtlCharacterMatrix::IsRightToLeft(const std::string& text, const Globalization::Culture& culture) {
    std::size_t offset = 0;
    char32_t first = 0;
    if (!Globalization::Unicode::TryDecodeUtf8(text, offset, first)) {
        return false;
    }
    return IsMarking(culture.ToLower(first));
}

} // namespace Corvella::Effects
