#include "platform/window/UIRenderer.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/window/RichText.h"
#include "platform/window/SdlColor.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::Window {

using namespace Corvella::Engine::UI;

namespace {

constexpr float Pi = 3.14159265f;
constexpr int ArcSegments = 6;

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
}

float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A point of the rectangle by fractions along its bottom (u) and left (v) edges.
SDL_FPoint At(const std::array<SDL_FPoint, 4>& c, float u, float v) {
    return {c[0].x + (c[3].x - c[0].x) * u + (c[1].x - c[0].x) * v,
            c[0].y + (c[3].y - c[0].y) * u + (c[1].y - c[0].y) * v};
}

SDL_Color Multiply(Color a, Color b) {
    return ToSdlColor({a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a});
}

} // namespace

Color UIRenderer::PlaceholderColor(std::string_view sprite) {
    std::size_t start = 0;
    while (start <= sprite.size()) {
        std::size_t end = sprite.find_first_of("_-/. ", start);
        if (end == std::string_view::npos) {
            end = sprite.size();
        }
        if (const auto named = RichText::ParseColor(sprite.substr(start, end - start)); named && end > start) {
            return Color::Lerp(*named, PlaceholderTint, 0.5f).WithAlpha(1.0f);
        }
        start = end + 1;
    }
    return PlaceholderTint;
}

UIRenderer::UIRenderer(SDL_Renderer* renderer, UIRendererOptions options)
    : renderer_(renderer), options_(std::move(options)), fonts_(options_.fontFolder), texts_(renderer, fonts_),
      sprites_(renderer, options_.resources) {}

void UIRenderer::RenderFrame(UISystem& ui) {
    Render(DrawList::Build(ui));
    texts_.EndFrame();
}

void UIRenderer::Render(const DrawList& list) {
    stats_ = {};
    stats_.commands = static_cast<int>(list.commands.size());
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    target_.screenHeight = list.screenSize.y;
    target_.scaleX = list.screenSize.x > 0.0f ? static_cast<float>(width) / list.screenSize.x : 1.0f;
    target_.scaleY = list.screenSize.y > 0.0f ? static_cast<float>(height) / list.screenSize.y : 1.0f;

    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClip_.reset();
    const SDL_Color background = ToSdlColor(options_.background);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    batchTexture_ = nullptr;
    batchClip_.reset();
    for (const DrawCommand& command : list.commands) {
        Draw(command);
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClip_.reset();
}

void UIRenderer::Use(SDL_Texture* texture, const std::optional<Engine::Rect>& clip) {
    std::optional<SDL_Rect> pixels;
    if (clip) {
        const SDL_FPoint topLeft = target_.Map({clip->XMin(), clip->YMax()});
        const SDL_FPoint bottomRight = target_.Map({clip->XMax(), clip->YMin()});
        const int x0 = static_cast<int>(std::lround(topLeft.x));
        const int y0 = static_cast<int>(std::lround(topLeft.y));
        pixels = SDL_Rect{x0, y0, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x0),
                          std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y0)};
    }
    if (texture == batchTexture_ && SameClip(pixels, batchClip_)) {
        return;
    }
    Flush();
    batchTexture_ = texture;
    batchClip_ = pixels;
}

void UIRenderer::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (!SameClip(batchClip_, appliedClip_)) {
        SDL_RenderSetClipRect(renderer_, batchClip_ ? &*batchClip_ : nullptr);
        appliedClip_ = batchClip_;
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.batches;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

void UIRenderer::AddQuad(const std::array<SDL_FPoint, 4>& corners, float u0, float v0, float u1, float v1,
                         SDL_FPoint t0, SDL_FPoint t1, SDL_Color color) {
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({At(corners, u0, v0), color, {t0.x, t0.y}});
    vertices_.push_back({At(corners, u0, v1), color, {t0.x, t1.y}});
    vertices_.push_back({At(corners, u1, v1), color, {t1.x, t1.y}});
    vertices_.push_back({At(corners, u1, v0), color, {t1.x, t0.y}});
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + i);
    }
}

void UIRenderer::AddRounded(const std::array<SDL_FPoint, 4>& corners, float radius, SDL_Color color) {
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    radius = std::min({radius, width * 0.5f, height * 0.5f});
    // A fan around the centre over the outline: four quarter circles joined by the straight edges. Texture
    // coordinates follow the position (v from the top).
    const int centre = static_cast<int>(vertices_.size());
    const auto add = [&](float u, float v) {
        vertices_.push_back({At(corners, u, v), color, {u, 1.0f - v}});
    };
    add(0.5f, 0.5f);
    const float ru = radius / width;
    const float rv = radius / height;
    const std::array<std::array<float, 3>, 4> arcs{{
        {1.0f - ru, 1.0f - rv, 0.0f},   // top right, from the right edge upward
        {ru, 1.0f - rv, Pi * 0.5f},     // top left
        {ru, rv, Pi},                   // bottom left
        {1.0f - ru, rv, Pi * 1.5f},     // bottom right
    }};
    for (const auto& arc : arcs) {
        for (int s = 0; s <= ArcSegments; ++s) {
            const float angle = arc[2] + Pi * 0.5f * static_cast<float>(s) / ArcSegments;
            add(arc[0] + std::cos(angle) * ru, arc[1] + std::sin(angle) * rv);
        }
    }
    const int outline = static_cast<int>(vertices_.size()) - centre - 1;
    for (int i = 0; i < outline; ++i) {
        indices_.push_back(centre);
        indices_.push_back(centre + 1 + i);
        indices_.push_back(centre + 1 + (i + 1) % outline);
    }
}

void UIRenderer::Draw(const DrawCommand& command) {
    std::array<SDL_FPoint, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = target_.Map(command.corners[i]);
    }
    const float pixels = (target_.scaleX + target_.scaleY) * 0.5f;
    switch (command.kind) {
    case DrawKind::Solid:
    case DrawKind::Particle:
        Use(nullptr, command.clip);
        if (command.cornerRadius > 0.0f) {
            AddRounded(corners, command.cornerRadius * pixels, ToSdlColor(command.color));
        } else {
            AddQuad(corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, ToSdlColor(command.color));
        }
        break;
    case DrawKind::Sprite:
        DrawSprite(command, corners);
        break;
    case DrawKind::Text:
        DrawText(command, corners);
        break;
    }
}

void UIRenderer::DrawSprite(const DrawCommand& command, const std::array<SDL_FPoint, 4>& corners) {
    const Image& image = *command.image;
    const float pixels = (target_.scaleX + target_.scaleY) * 0.5f;
    const SpriteTexture* sprite = sprites_.Get(image.Sprite());
    if (!sprite) {
        float radius = command.cornerRadius * pixels;
        if (radius <= 0.0f && image.IsSliced()) {
            radius = 24.0f * command.scale * pixels;
        }
        Use(nullptr, command.clip);
        const SDL_Color color = Multiply(command.color, PlaceholderColor(image.Sprite()));
        if (radius > 0.0f) {
            AddRounded(corners, radius, color);
        } else {
            AddQuad(corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
        }
        return;
    }
    Use(sprite->texture, command.clip);
    const SDL_Color color = ToSdlColor(command.color);
    if (command.cornerRadius > 0.0f) {
        AddRounded(corners, command.cornerRadius * pixels, color);
        return;
    }
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    switch (image.Type()) {
    case ImageType::Filled: {
        const float fill = image.FillAmount();
        if (fill > 0.0f) {
            AddQuad(corners, 0.0f, 0.0f, fill, 1.0f, {0.0f, 1.0f}, {fill, 0.0f}, color);
        }
        return;
    }
    case ImageType::Tiled: {
        const float tileWidth = static_cast<float>(sprite->width) * command.scale * pixels;
        const float tileHeight = static_cast<float>(sprite->height) * command.scale * pixels;
        if (tileWidth >= 1.0f && tileHeight >= 1.0f && width > 0.0f && height > 0.0f) {
            const int across = static_cast<int>(std::ceil(width / tileWidth));
            const int up = static_cast<int>(std::ceil(height / tileHeight));
            if (static_cast<long>(across) * up <= MaxTiles) {
                const float du = tileWidth / width;
                const float dv = tileHeight / height;
                for (int y = 0; y < up; ++y) {
                    for (int x = 0; x < across; ++x) {
                        const float u0 = static_cast<float>(x) * du;
                        const float v0 = static_cast<float>(y) * dv;
                        const float u1 = std::min(1.0f, u0 + du);
                        const float v1 = std::min(1.0f, v0 + dv);
                        // Tiles start at the bottom-left; the last ones are cut.
                        AddQuad(corners, u0, v0, u1, v1, {0.0f, 1.0f}, {(u1 - u0) / du, 1.0f - (v1 - v0) / dv},
                                color);
                    }
                }
                return;
            }
        }
        break;
    }
    case ImageType::Simple:
    case ImageType::Sliced:
        if (image.PreserveAspect() && width > 0.0f && height > 0.0f && sprite->height > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            float u = 1.0f;
            float v = 1.0f;
            if (width / height > aspect) {
                u = aspect * height / width;
            } else {
                v = width / aspect / height;
            }
            AddQuad(corners, (1.0f - u) * 0.5f, (1.0f - v) * 0.5f, (1.0f + u) * 0.5f, (1.0f + v) * 0.5f,
                    {0.0f, 1.0f}, {1.0f, 0.0f}, color);
            return;
        }
        break;
    }
    AddQuad(corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
}

void UIRenderer::DrawText(const DrawCommand& command, const std::array<SDL_FPoint, 4>& corners) {
    const TextLabel& label = *command.label;
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    const float pixels = target_.scaleY;
    const int fontPixels = static_cast<int>(std::lround(label.FontSize() * command.scale * pixels));
    if (fontPixels < 1) {
        return;
    }
    const TextTexture& text = texts_.Get(label, fontPixels, static_cast<int>(std::floor(width + 0.5f)));
    if (!text.texture) {
        return;
    }
    // Directions of the label's rectangle on the target: right along the bottom edge, down along the left.
    SDL_FPoint right{1.0f, 0.0f};
    SDL_FPoint down{0.0f, 1.0f};
    if (width > 0.0f) {
        right = {(corners[3].x - corners[0].x) / width, (corners[3].y - corners[0].y) / width};
    }
    if (height > 0.0f) {
        down = {(corners[0].x - corners[1].x) / height, (corners[0].y - corners[1].y) / height};
    }
    const int alignment = static_cast<int>(label.Alignment());
    const float tw = static_cast<float>(text.width);
    const float th = static_cast<float>(text.height);
    const float ox = alignment % 3 == 0 ? 0.0f : alignment % 3 == 1 ? (width - tw) * 0.5f : width - tw;
    const float oy = alignment / 3 == 0 ? 0.0f : alignment / 3 == 1 ? (height - th) * 0.5f : height - th;
    SDL_FPoint topLeft{corners[1].x + right.x * ox + down.x * oy, corners[1].y + right.y * ox + down.y * oy};
    if (right.x == 1.0f && down.y == 1.0f) {
        // Upright text sits on whole pixels, so that its texels are not smeared.
        topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
    }
    const SDL_FPoint topRight{topLeft.x + right.x * tw, topLeft.y + right.y * tw};
    const SDL_FPoint bottomLeft{topLeft.x + down.x * th, topLeft.y + down.y * th};
    const SDL_FPoint bottomRight{topRight.x + down.x * th, topRight.y + down.y * th};
    Use(text.texture, command.clip);
    const SDL_Color color{255, 255, 255, ToByte(command.color.a)};
    AddQuad({bottomLeft, topLeft, topRight, bottomRight}, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
}

} // namespace Corvella::Engine::Window
