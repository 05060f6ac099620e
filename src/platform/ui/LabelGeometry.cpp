/*
 * Lays out a label's plain text as one quad per visible character and keeps the result for others
 * to read or bend. ForceMeshUpdate decodes the text, measures the lines, places the quads by
 * alignment, then copies them to drawn_ through UpdateVertexData and raises TextChanged.
 * LateUpdate starts that build when it is due. Edits made through MutableTextInfo reach drawn_
 * only with another UpdateVertexData, and the next build discards them.
 */
#include "platform/ui/LabelGeometry.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Corvella::Engine::UI {
namespace {

// Decodes UTF-8 leniently: an ill-formed byte stands for itself.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence,
        // such as a lone continuation byte.
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; each continuation byte adds six. C3 A9 gives 3, then
        // 3 * 64 + 0x29 = 0xE9.
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont >> 6) == 0x2;
            c = (c << 6) | (cont & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are decoded afresh.
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x00A0 || c == 0x3000;
}

// The share of a line's free width that goes to its left: 0, 0.5 or 1.
float HorizontalShare(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
        return 0.0f;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}

// The share of the free height that goes above the text block.
float VerticalShare(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
        return 0.0f;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}

} // namespace

Event<const GameObject*>& LabelGeometry::TextChanged() {
    static Event<const GameObject*> event;
    return event;
}

TextLabel* LabelGeometry::Label() const {
    return GetComponent<TextLabel>();
}

void LabelGeometry::ForceMeshUpdate() {
    TextLabel* label = Label();
    info_ = LabelTextInfo{};
    // The one sub-mesh exists even without a label, so meshInfo[0] can be read after any build.
    info_.meshInfo.resize(1);
    bounds_ = {};
    // Keeps the raw text, not the plain one, because LateUpdate compares against Text().
    builtText_ = label ? label->Text() : std::string{};
    // Set before the early return, so an object without a label is not rebuilt every frame.
    built_ = true;
    changed_ = false;
    ++builds_;
    if (label == nullptr) {
        return;
    }
    const std::u32string text = CodePoints(label->PlainText());
    const float size = label->FontSize();
    const float advance = size * 0.5f;
    const float lineHeight = size * 1.2f;

    // Lines and their widths.
    std::vector<float> widths{0};
    // Starts with one line, so widths[0] exists for an empty text too. Spaces count towards the
    // width, also at a line's end.
    for (char32_t c : text) {
        if (c == U'\n') {
            widths.push_back(0);
        } else {
            widths.back() += advance;
        }
    }
    const Engine::Rect area = RectT() ? RectT()->GetRect() : Engine::Rect{};
    const float blockHeight = lineHeight * static_cast<float>(widths.size());
    // y grows upwards here. With size 10, two lines and a middle alignment in a height of 100 from
    // 0, the block is 24 high and top is 100 - 76 * 0.5 = 62; the baselines are then 52 and 40.
    const float top = area.YMax() - (area.height - blockHeight) * VerticalShare(label->Alignment());
    const float hShare = HorizontalShare(label->Alignment());

    std::size_t line = 0;
    float x = area.XMin() + (area.width - widths[0]) * hShare;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    auto& vertices = info_.meshInfo[0].vertices;
    for (char32_t c : text) {
        const float baseline = top - lineHeight * static_cast<float>(line) - size;
        LabelCharacterInfo character;
        character.character = c;
        character.baseLine = baseline;
        if (c == U'\n') {
            // Line breaks keep an entry, so characterInfo has the same indices as the decoded
            // plain text.
            info_.characterInfo.push_back(character);
            ++line;
            x = area.XMin() + (area.width - widths[line]) * hShare;
            continue;
        }
        character.isVisible = !IsSpace(c);
        // Spaces get no quad and leave vertexIndex at 0, so isVisible must be checked before the
        // index is used.
        if (character.isVisible) {
            character.vertexIndex = static_cast<std::int32_t>(vertices.size());
            const float bottom = baseline - 0.2f * size;
            const float height = bottom + size;
            vertices.push_back({x, bottom, 0});
            vertices.push_back({x, height, 0});
            vertices.push_back({x + advance, height, 0});
            vertices.push_back({x + advance, bottom, 0});
            // The first quad sets the bounds outright; starting from 0 would pull the origin into
            // them.
            minX = any ? std::min(minX, x) : x;
            maxX = any ? std::max(maxX, x + advance) : x + advance;
            minY = any ? std::min(minY, bottom) : bottom;
            maxY = any ? std::max(maxY, height) : height;
            any = true;
        }
        info_.characterInfo.push_back(character);
        x += advance;
    }
    info_.characterCount = static_cast<std::int32_t>(info_.characterInfo.size());
    bounds_ = any ? Engine::Rect{minX, minY, maxX - minX, maxY - minY} : Engine::Rect{};
    // Uploaded before the event, so listeners find the new quads in DrawnVertices.
    UpdateVertexData();
    TextChanged().Raise(GetGameObject());
}

void LabelGeometry::UpdateVertexData() {
    drawn_.clear();
    for (const auto& mesh : info_.meshInfo) {
        drawn_.push_back(mesh.vertices);
    }
    ++uploads_;
}

void LabelGeometry::LateUpdate() {
    const TextLabel* label = Label();
    // Only a text change is noticed here; after a change of font size, alignment or rectangle,
    // SetHavePropertiesChanged must ask for the rebuild.
    if (!built_ || changed_ || (label != nullptr && label->Text() != builtText_)) {
        ForceMeshUpdate();
    }
}

} // namespace Corvella::Engine::UI
