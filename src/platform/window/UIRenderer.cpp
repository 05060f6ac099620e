/*
 * Draws a DrawList through SDL, turning its commands into target pixels. Shapes are gathered as
 * triangles in one batch, while upright textured rectangles are copied at once. Flush sends the
 * batch when the texture or clip changes, before a copy and at the end of Render, which keeps the
 * list's painting order. The clip, the batch and the last applied clip are state shared by the
 * drawing methods, and Render resets them before its first command. RenderFrame builds the list,
 * renders it, and only then lets the text cache and the corner discs drop textures.
 */
#include "platform/window/UIRenderer.h"

#include "platform/graphics/Camera.h"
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
// Six steps to a quarter circle are 15 degrees each.
constexpr int ArcSegments = 6;

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    // Two missing clips are equal; the rectangles are read only once both are known to exist.
    return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
}

float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A point of the rectangle by fractions along its bottom (u) and left (v) edges.
SDL_FPoint At(const std::array<SDL_FPoint, 4>& c, float u, float v) {
    // The top-right corner is not read, because in a parallelogram it follows from the other
    // three. This also works for rotated rectangles.
    return {c[0].x + (c[3].x - c[0].x) * u + (c[1].x - c[0].x) * v,
            c[0].y + (c[3].y - c[0].y) * u + (c[1].y - c[0].y) * v};
}

SDL_Color Multiply(Color a, Color b) {
    return ToSdlColor({a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a});
}

// Corners (bottom-left, top-left, top-right, bottom-right, on the target) of a rectangle standing upright.
bool Upright(const std::array<SDL_FPoint, 4>& c) {
    // Allows a thousandth of a pixel for rounding noise. The last two tests also turn away
    // mirrored and empty rectangles, as y grows downward on the target.
    constexpr float e = 1e-3f;
    return std::abs(c[0].x - c[1].x) < e && std::abs(c[3].x - c[2].x) < e && std::abs(c[0].y - c[3].y) < e &&
           std::abs(c[1].y - c[2].y) < e && c[3].x > c[0].x && c[0].y > c[1].y;
}

// Takes the top-left and bottom-right points, y downward, and returns the corners in the order the
// rest of the drawing expects, bottom-left first.
std::array<SDL_FPoint, 4> Box(float x0, float y0, float x1, float y1) {
    return {SDL_FPoint{x0, y1}, SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}};
}

} // namespace

// Tries the words of the name in turn, so "icons/red_button" is looked up as "icons", then "red",
// then "button". The first one that parses as a colour is mixed half and half with the tint; with
// none, the tint alone is used.
Color UIRenderer::PlaceholderColor(std::string_view sprite) {
    std::size_t start = 0;
    while (start <= sprite.size()) {
        std::size_t end = sprite.find_first_of("_-/. ", start);
        if (end == std::string_view::npos) {
            end = sprite.size();
        }
        // An empty word, as between two separators in a row, must not choose a colour.
        if (const auto named = RichText::ParseColor(sprite.substr(start, end - start)); named && end > start) {
            return Color::Lerp(*named, PlaceholderTint, 0.5f).WithAlpha(1.0f);
        }
        start = end + 1;
    }
    return PlaceholderTint;
}

// Members are initialised in the order the class declares them, so options_ has to be declared
// before fonts_ and sprites_, which read it.
UIRenderer::UIRenderer(SDL_Renderer* renderer, UIRendererOptions options)
    : renderer_(renderer), options_(std::move(options)), fonts_(options_.fontFolder), texts_(renderer, fonts_),
      sprites_(renderer, options_.resources) {}

UIRenderer::~UIRenderer() {
    for (auto& [radius, texture] : corners_) {
        SDL_DestroyTexture(texture);
    }
}

void UIRenderer::RenderFrame(UISystem& ui) {
    // The world as the main camera sees it, when the scene has one.
    const Camera* camera = Camera::Main();
    Render(DrawList::Build(ui, camera != nullptr ? WorldView::Through(*camera) : WorldView{}));
    // Stays after Render: a batch may refer to a label's texture until the final Flush, and
    // EndFrame destroys textures.
    texts_.EndFrame();
    // Discs are dropped all together and made again when next needed. Doing it between frames
    // means none goes while it is being drawn.
    if (corners_.size() > MaxCornerTextures) {
        for (auto& [radius, texture] : corners_) {
            SDL_DestroyTexture(texture);
        }
        corners_.clear();
    }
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
    // Pixels per list unit: a list 1920 wide on a target 960 wide gives 0.5. An empty list size
    // falls back to 1 instead of dividing by zero.
    target_.scaleX = list.screenSize.x > 0.0f ? static_cast<float>(width) / list.screenSize.x : 1.0f;
    target_.scaleY = list.screenSize.y > 0.0f ? static_cast<float>(height) / list.screenSize.y : 1.0f;

    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The renderer's clip and this record of it change together; if they differed, ApplyClip would
    // skip a call that is needed.
    appliedClip_.reset();
    // An opaque backdrop over the whole target makes the clear needless.
    bool covered = false;
    if (!list.commands.empty()) {
        const DrawCommand& first = list.commands.front();
        const Engine::Rect bounds = first.bounds;
        covered = first.kind == DrawKind::Solid && !first.clip && first.cornerRadius <= 0.0f && first.color.a >= 1.0f &&
                  bounds.XMin() <= 0.0f && bounds.YMin() <= 0.0f && bounds.XMax() >= list.screenSize.x &&
                  bounds.YMax() >= list.screenSize.y;
        // The bounds of a rotated rectangle can cover the screen while its corners leave gaps, so
        // it must be upright as well.
        if (covered) {
            Corners corners{};
            for (std::size_t i = 0; i < 4; ++i) {
                corners[i] = target_.Map(first.corners[i]);
            }
            covered = Upright(corners);
        }
    }
    if (!covered) {
        const SDL_Color background = ToSdlColor(options_.background);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
    }

    batchTexture_ = nullptr;
    batchClip_.reset();
    // Starts true because each added shape can only turn it off.
    batchOpaque_ = true;
    lastCopy_ = nullptr;
    for (const DrawCommand& command : list.commands) {
        clip_.reset();
        if (command.clip) {
            // The list's y grows upward and the target's downward, so the clip's top-left corner
            // uses YMax.
            const SDL_FPoint topLeft = target_.Map({command.clip->XMin(), command.clip->YMax()});
            const SDL_FPoint bottomRight = target_.Map({command.clip->XMax(), command.clip->YMin()});
            const int x0 = static_cast<int>(std::lround(topLeft.x));
            const int y0 = static_cast<int>(std::lround(topLeft.y));
            // The edges are rounded, not the size, so clips that touch still share an edge: 10.4
            // to 20.6 becomes 10 to 21, a width of 11. An inverted clip gets size zero.
            clip_ = SDL_Rect{x0, y0, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x0),
                             std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y0)};
        }
        Draw(command);
    }
    // No later command will push out the last batch, so it is sent here.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClip_.reset();
}

// Has to be called before AddQuad or AddFan, which add to whatever batch is open. The old batch is
// sent before its texture and clip are replaced, since Flush draws with them.
void UIRenderer::Use(SDL_Texture* texture) {
    if (texture == batchTexture_ && SameClip(clip_, batchClip_)) {
        return;
    }
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip_;
}

void UIRenderer::ApplyClip() {
    if (!SameClip(clip_, appliedClip_)) {
        SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
        appliedClip_ = clip_;
    }
}

void UIRenderer::Flush() {
    // With nothing waiting, lastCopy_ is left alone, so copies of one texture in a row count as a
    // single batch.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    // clip_ may already belong to the next command, while the waiting vertices need the clip they
    // were added under. It is swapped in for ApplyClip and then put back.
    const std::optional<SDL_Rect> current = clip_;
    clip_ = batchClip_;
    ApplyClip();
    clip_ = current;
    // Opaque colours replace what is below; blending them would only cost time.
    SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ && !batchTexture_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.batches;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
    batchOpaque_ = true;
    lastCopy_ = nullptr;
}

void UIRenderer::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, SDL_Color color) {
    if (source.w <= 0 || source.h <= 0 || target.w <= 0.0f || target.h <= 0.0f) {
        return;
    }
    // What was batched before lies below.
    Flush();
    // Leaves an empty, untextured batch under the current clip, so that plain shapes that follow
    // can join it without another change.
    batchTexture_ = nullptr;
    batchClip_ = clip_;
    ApplyClip();
    // The modulation stays on the texture after the call, so it is set for every copy; one disc
    // serves many colours.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    if (texture != lastCopy_) {
        ++stats_.batches;
        lastCopy_ = texture;
    }
    ++stats_.copies;
}

// t0 is the texture point at (u0, v0), the bottom-left, and t1 the one at (u1, v1), the top-right.
// Texture y runs from the top, so a whole picture goes from {0, 1} to {1, 0}.
void UIRenderer::Quad(SDL_Texture* texture, const Corners& corners, float u0, float v0, float u1, float v1,
                      SDL_FPoint t0, SDL_FPoint t1, SDL_Color color) {
    if (texture && Upright(corners)) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const SDL_FPoint topLeft = At(corners, u0, v1);
        const SDL_FPoint bottomRight = At(corners, u1, v0);
        const float left = t0.x * static_cast<float>(width);
        const float right = t1.x * static_cast<float>(width);
        const float top = t1.y * static_cast<float>(height);
        const float bottom = t0.y * static_cast<float>(height);
        // SDL copies whole texels. A quarter of a 64 by 64 texture, t0 {0, 1} and t1 {0.25, 0},
        // gives x 0, y 0, width 16, height 64. A part under half a texel rounds to zero and Copy
        // skips it.
        const SDL_Rect source{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                              static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
        Copy(texture, source, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}, color);
        return;
    }
    Use(texture);
    AddQuad(corners, u0, v0, u1, v1, t0, t1, color);
}

void UIRenderer::AddQuad(const Corners& corners, float u0, float v0, float u1, float v1, SDL_FPoint t0, SDL_FPoint t1,
                         SDL_Color color) {
    // The batch shares one vertex list, so the indices are offset by what is already in it.
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({At(corners, u0, v0), color, {t0.x, t0.y}});
    vertices_.push_back({At(corners, u0, v1), color, {t0.x, t1.y}});
    vertices_.push_back({At(corners, u1, v1), color, {t1.x, t1.y}});
    vertices_.push_back({At(corners, u1, v0), color, {t1.x, t0.y}});
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + i);
    }
    // One translucent shape makes the whole batch blend.
    batchOpaque_ = batchOpaque_ && color.a == 255;
}

void UIRenderer::AddFan(const Corners& corners, float radius, SDL_Color color) {
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // Keeps the arcs from overlapping: a rectangle of 100 by 20 with radius 30 uses 10.
    radius = std::min({radius, width * 0.5f, height * 0.5f});
    // A fan around the centre over the outline: four quarter circles joined by the straight edges. Texture
    // coordinates follow the position (v from the top).
    const int centre = static_cast<int>(vertices_.size());
    const auto add = [&](float u, float v) { vertices_.push_back({At(corners, u, v), color, {u, 1.0f - v}}); };
    add(0.5f, 0.5f);
    // As fractions of the sides, the radius follows the rectangle when it is rotated, and the arcs
    // stay round in pixels.
    const float ru = radius / width;
    const float rv = radius / height;
    const std::array<std::array<float, 3>, 4> arcs{{
        {1.0f - ru, 1.0f - rv, 0.0f}, // top right, from the right edge upward
        {ru, 1.0f - rv, Pi * 0.5f},   // top left
        {ru, rv, Pi},                 // bottom left
        {1.0f - ru, rv, Pi * 1.5f},   // bottom right
    }};
    for (const auto& arc : arcs) {
        for (int s = 0; s <= ArcSegments; ++s) {
            // Angles run anticlockwise with v upward. The top-right arc starts at (1, 1 - rv) on
            // the right edge and ends at (1 - ru, 1) on the top edge, where the straight edge to
            // the next arc begins.
            const float angle = arc[2] + Pi * 0.5f * static_cast<float>(s) / ArcSegments;
            add(arc[0] + std::cos(angle) * ru, arc[1] + std::sin(angle) * rv);
        }
    }
    const int outline = static_cast<int>(vertices_.size()) - centre - 1;
    for (int i = 0; i < outline; ++i) {
        indices_.push_back(centre);
        indices_.push_back(centre + 1 + i);
        // Four arcs of seven points make 28 outline points, and the remainder joins the last one
        // back to the first.
        indices_.push_back(centre + 1 + (i + 1) % outline);
    }
    batchOpaque_ = batchOpaque_ && color.a == 255;
}

// Discs are kept by whole radius and are white, so that Copy can give them any colour. A failure
// is not kept, and the caller then draws square corners.
SDL_Texture* UIRenderer::CornerTexture(int radius) {
    if (const auto it = corners_.find(radius); it != corners_.end()) {
        return it->second;
    }
    // A white disc of that radius whose edge pixels are as opaque as the disc covers them.
    const int side = radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by the pitch in bytes, which SDL may make longer than the pixels need.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(radius),
                                              static_cast<float>(y) + 0.5f - static_cast<float>(radius));
            // For radius 10, a pixel centre 9.5 or less from the middle is solid, one at 10 is
            // half covered, and one at 10.5 or more is clear.
            const float cover = std::clamp(static_cast<float>(radius) - distance + 0.5f, 0.0f, 1.0f);
            // Clear pixels stay white too, so filtering does not draw a dark rim around the disc.
            row[x] = static_cast<Uint32>(ToByte(cover)) << 24 | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        corners_.emplace(radius, texture);
    }
    return texture;
}

void UIRenderer::DrawRounded(const Corners& corners, float radius, SDL_Color color) {
    // The disc copies need upright corners, and the limit on the radius bounds the size of the
    // textures kept. Other shapes are drawn as a fan.
    if (!Upright(corners) || radius > static_cast<float>(MaxCornerRadius)) {
        Use(nullptr);
        AddFan(corners, radius, color);
        return;
    }
    // Upright tiles: three straight bands of colour and four corners copied from a disc, on whole pixels so
    // that the pieces meet without seams.
    const float x0 = std::round(corners[1].x);
    const float y0 = std::round(corners[1].y);
    const float x1 = std::round(corners[3].x);
    const float y1 = std::round(corners[3].y);
    // Rounded down so that two corners fit side by side: a box of 41 by 15 with radius 12 has a
    // half height of 7.5 and uses 7.
    const int r = static_cast<int>(std::floor(std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f})));
    SDL_Texture* disc = r >= 1 ? CornerTexture(r) : nullptr;
    if (!disc) {
        Quad(nullptr, Box(x0, y0, x1, y1), 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
        return;
    }
    const auto rf = static_cast<float>(r);
    Use(nullptr);
    // The middle band has the full height and the side bands stop at the corners. Nothing
    // overlaps, so a translucent colour is not blended twice.
    AddQuad(Box(x0 + rf, y0, x1 - rf, y1), 0.0f, 0.0f, 1.0f, 1.0f, {}, {}, color);
    AddQuad(Box(x0, y0 + rf, x0 + rf, y1 - rf), 0.0f, 0.0f, 1.0f, 1.0f, {}, {}, color);
    AddQuad(Box(x1 - rf, y0 + rf, x1, y1 - rf), 0.0f, 0.0f, 1.0f, 1.0f, {}, {}, color);
    // Each copy takes the quarter of the disc that faces its corner, one texel to a pixel. The
    // first copy flushes the bands.
    Copy(disc, {0, 0, r, r}, {x0, y0, rf, rf}, color);
    Copy(disc, {r, 0, r, r}, {x1 - rf, y0, rf, rf}, color);
    Copy(disc, {0, r, r, r}, {x0, y1 - rf, rf, rf}, color);
    Copy(disc, {r, r, r, r}, {x1 - rf, y1 - rf, rf, rf}, color);
}

void UIRenderer::Draw(const DrawCommand& command) {
    Corners corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = target_.Map(command.corners[i]);
    }
    // A radius has one size for both directions, so it uses the mean of the two scales: 0.5 and 1
    // give 0.75.
    const float pixels = (target_.scaleX + target_.scaleY) * 0.5f;
    switch (command.kind) {
    case DrawKind::Solid:
    case DrawKind::Particle:
        if (command.cornerRadius > 0.0f) {
            DrawRounded(corners, command.cornerRadius * pixels, ToSdlColor(command.color));
        } else {
            Quad(nullptr, corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, ToSdlColor(command.color));
        }
        break;
    case DrawKind::Sprite:
        DrawSprite(command, corners);
        break;
    case DrawKind::Text:
        DrawText(command, corners);
        break;
    case DrawKind::Mesh:
        DrawMesh(command);
        break;
    case DrawKind::Caption:
        DrawCaption(command, corners);
        break;
    }
}

void UIRenderer::DrawSprite(const DrawCommand& command, const Corners& corners) {
    const Image& image = *command.image;
    const float pixels = (target_.scaleX + target_.scaleY) * 0.5f;
    const SpriteTexture* sprite = sprites_.Get(image.Sprite());
    if (!sprite) {
        float radius = command.cornerRadius * pixels;
        // A sliced image without a radius of its own still gets a rounded placeholder: at scale 1
        // and 0.5 pixels per unit, 24 becomes 12 pixels.
        if (radius <= 0.0f && image.IsSliced()) {
            radius = 24.0f * command.scale * pixels;
        }
        const SDL_Color color = Multiply(command.color, PlaceholderColor(image.Sprite()));
        if (radius > 0.0f) {
            DrawRounded(corners, radius, color);
        } else {
            Quad(nullptr, corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
        }
        return;
    }
    SDL_Texture* texture = sprite->texture;
    const SDL_Color color = ToSdlColor(command.color);
    // The fan's texture coordinates stretch the whole sprite over the rectangle, whatever the
    // image's type.
    if (command.cornerRadius > 0.0f) {
        Use(texture);
        AddFan(corners, command.cornerRadius * pixels, color);
        return;
    }
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    switch (image.Type()) {
    case ImageType::Filled: {
        const float fill = image.FillAmount();
        if (fill > 0.0f) {
            // The rectangle and the texture are cut at the same fraction, so the picture is
            // uncovered from the left and not squeezed: 0.25 shows its left quarter at normal
            // size.
            Quad(texture, corners, 0.0f, 0.0f, fill, 1.0f, {0.0f, 1.0f}, {fill, 0.0f}, color);
        }
        return;
    }
    case ImageType::Tiled: {
        const float tileWidth = static_cast<float>(sprite->width) * command.scale * pixels;
        const float tileHeight = static_cast<float>(sprite->height) * command.scale * pixels;
        // Tiles under a pixel would only multiply the draws. These, and counts above MaxTiles,
        // fall through to one stretched copy at the end.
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
                        // A width of 100 with tiles of 40 gives three across and du = 0.4. The
                        // last runs from 0.8 to 1, so it shows 0.2 / 0.4, the left half of the
                        // sprite.
                        const float u1 = std::min(1.0f, u0 + du);
                        const float v1 = std::min(1.0f, v0 + dv);
                        // Tiles start at the bottom-left; the last ones are cut.
                        Quad(texture, corners, u0, v0, u1, v1, {0.0f, 1.0f}, {(u1 - u0) / du, 1.0f - (v1 - v0) / dv},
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
            // The side with room to spare shrinks and the picture is centred. A square sprite in
            // 200 by 100 gets u = 0.5 and covers 0.25 to 0.75 of the width.
            if (width / height > aspect) {
                u = aspect * height / width;
            } else {
                v = width / aspect / height;
            }
            Quad(texture, corners, (1.0f - u) * 0.5f, (1.0f - v) * 0.5f, (1.0f + u) * 0.5f, (1.0f + v) * 0.5f,
                 {0.0f, 1.0f}, {1.0f, 0.0f}, color);
            return;
        }
        break;
    }
    Quad(texture, corners, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
}

void UIRenderer::DrawText(const DrawCommand& command, const Corners& corners) {
    const TextLabel& label = *command.label;
    const float width = Length(corners[0], corners[3]);
    const float height = Length(corners[0], corners[1]);
    // Font size is a height, so the vertical scale alone applies.
    const float pixels = target_.scaleY;
    const float size = label.FontSize() * command.scale * pixels;
    // Anything under half a pixel would round to size 0, and a size that is not finite cannot be
    // rounded to a whole number.
    if (!std::isfinite(size) || size < 0.5f) {
        return;
    }
    const int fontPixels = static_cast<int>(std::lround(std::min(size, static_cast<float>(FontLibrary::MaxPixels))));
    // The wrapping width is rounded to whole pixels, so tiny changes in the label's width do not
    // remake the texture.
    const TextTexture& text = texts_.Get(label, fontPixels, static_cast<int>(std::floor(width + 0.5f)));
    if (!text.texture) {
        return;
    }
    // Directions of the label's rectangle on the target: right along the bottom edge, down along the left.
    SDL_FPoint right{1.0f, 0.0f};
    // These upright defaults stay when a side has no length, which avoids dividing by zero.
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
    // The offset is negative when the text is wider than its label: 120 in 100, centred, starts at
    // -10 and runs over equally on both sides.
    const float ox = alignment % 3 == 0 ? 0.0f : alignment % 3 == 1 ? (width - tw) * 0.5f : width - tw;
    // Dividing by three gives the row: 0 top, 1 middle, 2 bottom.
    const float oy = alignment / 3 == 0 ? 0.0f : alignment / 3 == 1 ? (height - th) * 0.5f : height - th;
    // The offsets run along the label's own edges, so the text turns with it.
    SDL_FPoint topLeft{corners[1].x + right.x * ox + down.x * oy, corners[1].y + right.y * ox + down.y * oy};
    if (std::abs(right.x - 1.0f) < 1e-4f && std::abs(down.y - 1.0f) < 1e-4f) {
        // Upright text sits on whole pixels, so that its texels are not smeared.
        topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
        // Exact directions make the corners pass Upright, so Quad copies the texture texel for
        // pixel.
        right = {1.0f, 0.0f};
        down = {0.0f, 1.0f};
    }
    // The corners are spaced by the texture's size, not the label's, so the text is never
    // stretched to fill its box.
    const SDL_FPoint topRight{topLeft.x + right.x * tw, topLeft.y + right.y * tw};
    const SDL_FPoint bottomLeft{topLeft.x + down.x * th, topLeft.y + down.y * th};
    const SDL_FPoint bottomRight{topRight.x + down.x * th, topRight.y + down.y * th};
    // The label's colour is already in the texture's pixels, so only its alpha is applied here,
    // together with the tint.
    const SDL_Color color = Multiply(command.tint, {1.0f, 1.0f, 1.0f, command.color.a});
    Quad(text.texture, {bottomLeft, topLeft, topRight, bottomRight}, 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 1.0f}, {1.0f, 0.0f},
         color);
}

} // namespace Corvella::Engine::Window
