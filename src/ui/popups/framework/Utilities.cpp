/*
 * Looks up the canvas an object sits under, and computes text digests by first reducing the text
 * to ASCII with ToAscii and then hashing the result.
 */
#include "ui/popups/framework/Utilities.h"

#include "framework/common/HashUtility.h"
#include "platform/engine/GameObject.h"

#include <cstdint>

namespace Corvella::Larkspire {

Engine::UI::Canvas* Utilities::GetCanvas(const Engine::Transform* transform) {
    for (const Engine::Transform* current = transform; current != nullptr; current = current->Parent()) {
        if (auto* canvas = current->GetGameObject()->GetComponent<Engine::UI::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::string Utilities::ToAscii(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size()) {
        const auto lead = static_cast<std::uint8_t>(input[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // One "?" for a whole well-formed sequence; a byte that starts none is one "?" of its own.
        std::size_t length = 0;
        // Bytes 80 to C1 and F5 to FF start no sequence, so the length stays 0 and the byte is
        // replaced on its own.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        // The bound is tested first, so the loop never reads past the end. A cut-off E2 82 at the
        // end of the text becomes two question marks, the full E2 82 AC one.
        bool wellFormed = length != 0 && i + length <= input.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            // A continuation byte has 10 as its top two bits.
            wellFormed = (static_cast<std::uint8_t>(input[i + k]) & 0xC0) == 0x80;
        }
        out.push_back('?');
        i += wellFormed ? length : 1;
    }
    return out;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
    return HashUtility::GetMd5Hash(ToAscii(input));
}

} // namespace Corvella::Larkspire
