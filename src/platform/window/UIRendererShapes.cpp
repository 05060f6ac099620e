// The parts of UIRenderer that draw modified meshes and captions.

#include "platform/ui/Image.h"
#include "platform/window/SdlColor.h"
#include "platform/window/UIRenderer.h"

#include <cmath>

namespace Corvella::Engine::Window {

// Appends the command's vertices to the shared batch rather than drawing them at once. The tint
// stays white, which changes nothing, unless the image's sprite fails to load; then the
// placeholder colour shades an untextured mesh.
void UIRenderer::DrawMesh(const DrawCommand& command) {
    SDL_Texture* texture = nullptr;
    Color tint = Color::White();
    if (command.image != nullptr) {
        if (const SpriteTexture* sprite = sprites_.Get(command.image->Sprite())) {
            texture = sprite->texture;
        } else {
            tint = PlaceholderColor(command.image->Sprite());
        }
    }
    Use(texture);
    const int first = static_cast<int>(vertices_.size());
    for (const DrawVertex& vertex : command.triangles) {
        const Color c = vertex.color;
        const SDL_Color color = ToSdlColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        // Texture rows run from the top.
        vertices_.push_back({target_.Map(vertex.position), color, {vertex.uv.x, 1.0f - vertex.uv.y}});
        // One vertex below full alpha is enough to mark the whole batch as not opaque, and nothing
        // here sets it back.
        batchOpaque_ = batchOpaque_ && color.a == 255;
    }
    // The vertices are not shared between triangles, so the indices just count on: with 6 vertices
    // already there, a triangle adds 6, 7, 8.
    for (int i = first; i < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(i);
    }
}

void UIRenderer::DrawCaption(const DrawCommand& command, const Corners& corners) {
    const float size = DrawList::CaptionSize * command.scale * target_.scaleY;
    // From 0.5 up the size rounds to at least one pixel.
    if (command.caption.empty() || !std::isfinite(size) || size < 0.5f) {
        return;
    }
    // Capped before rounding, so a huge scale cannot overflow the int.
    const int pixels = static_cast<int>(std::lround(std::min(size, static_cast<float>(FontLibrary::MaxPixels))));
    const TextTexture& text = texts_.Caption(command.caption, pixels);
    if (!text.texture) {
        return;
    }
    // Centred on the corners' middle, upright, on whole pixels.
    const float cx = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) * 0.25f;
    const float cy = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) * 0.25f;
    const float x0 = std::round(cx - static_cast<float>(text.width) * 0.5f);
    const float y0 = std::round(cy - static_cast<float>(text.height) * 0.5f);
    const float x1 = x0 + static_cast<float>(text.width);
    const float y1 = y0 + static_cast<float>(text.height);
    // Bottom-left, top-left, top-right, bottom-right with y growing downwards, hence y1 at the
    // bottom and the texture's v running from 1 to 0.
    const Corners box{SDL_FPoint{x0, y1}, SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}};
    Quad(text.texture, box, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, ToSdlColor(command.color));
}

} // namespace Corvella::Engine::Window
