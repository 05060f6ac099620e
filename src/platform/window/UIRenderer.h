#pragma once

// Draws a frame of the UI (a DrawList) on the current target of an SDL renderer: a window, a target texture
// or a software surface. Screen pixels map onto the target's pixels (the y axis flipped: the screen's origin is
// at the bottom-left), so a target larger than the screen draws the same frame sharper.
//
// Batches: consecutive untextured pieces with the same clip (solid rectangles, the straight parts of rounded
// tiles, particles) go to SDL in one geometry call, drawn without blending when they are all opaque. Textured
// pieces that stand upright (texts, sprites, the corners of rounded tiles) are copies of texture rectangles,
// which SDL merges per texture and which its software renderer draws far faster than triangles; rotated ones
// are textured triangles, batched per texture. Label texts come from TextTextures and sprites from
// SpriteTextures, both kept between frames; rounded corners come from one small antialiased texture per radius.
//
// Mesh commands (modified meshes) are textured triangles in their vertices' colours, batched per texture; a
// sprite that cannot be loaded draws them in their colours alone. Captions are white text tinted by the
// command's colour, centred in the corners.
//
// Images: no sprite draws the colour; a sprite draws tinted by the colour, stretched (Simple and Sliced: the
// stand-in has no sprite borders), fitted when PreserveAspect is set, repeated at one texel per canvas unit
// when Tiled, and cut from the left by the fill amount when Filled. A sprite that cannot be loaded draws a
// placeholder tile in the image's colour x the sprite's colour (spriteColors, else PlaceholderColor), rounded when the
// image is sliced. When the first thing drawn is an opaque rectangle over the whole target, the target is not cleared
// first.

#include "platform/engine/Color.h"
#include "platform/window/DrawList.h"
#include "platform/window/FontLibrary.h"
#include "platform/window/SpriteTextures.h"
#include "platform/window/TextTextures.h"

#include <SDL_render.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine::UI {
class UISystem;
}

namespace Corvella::Engine::Window {

struct UIRendererOptions {
    // Sprites are read from its "sprites" folder.
    std::filesystem::path resources;
    std::filesystem::path fontFolder = FontLibrary::DefaultFolder;
    Color background{0.09f, 0.11f, 0.16f, 1.0f};
    // The colour a sprite without a picture is drawn in, by its key; any other key is drawn in the colour its
    // name says (PlaceholderColor).
    std::map<std::string, Color, std::less<>> spriteColors;
};

struct RenderStats {
    int commands = 0;
    // Geometry calls plus runs of copies from one texture.
    int batches = 0;
    // Rectangles copied from textures.
    int copies = 0;
    // Vertices of the geometry calls.
    int vertices = 0;
};

class UIRenderer {
public:
    static constexpr Color PlaceholderTint{0.32f, 0.36f, 0.46f, 1.0f};
    // Most tiles a Tiled image draws; beyond it the sprite is stretched.
    static constexpr int MaxTiles = 1024;
    // Corner textures kept across frames (one per radius in pixels), and the largest radius drawn with one
    // (larger corners are drawn as triangles).
    static constexpr std::size_t MaxCornerTextures = 64;
    static constexpr int MaxCornerRadius = 256;

    // IOException when the font is missing (see FontLibrary).
    UIRenderer(SDL_Renderer* renderer, UIRendererOptions options);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Clears the current target with the background colour and draws the list over it.
    void Render(const DrawList& list);
    // Reads the UI system's tree and draws it, then ends the frame of the caches.
    void RenderFrame(UI::UISystem& ui);

    // The placeholder of a sprite that cannot be loaded: a colour named in it ("button_green": a muted green),
    // else PlaceholderTint, so that placeholders of different kinds of sprite can be told apart.
    static Color PlaceholderColor(std::string_view sprite);

    const RenderStats& LastFrame() const noexcept { return stats_; }
    TextTextures& Texts() noexcept { return texts_; }
    const SpriteTextures& Sprites() const noexcept { return sprites_; }
    SDL_Renderer* Renderer() const noexcept { return renderer_; }

private:
    struct Target {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float screenHeight = 0.0f;
        SDL_FPoint Map(Vector2 screen) const { return {screen.x * scaleX, (screenHeight - screen.y) * scaleY}; }
    };
    using Corners = std::array<SDL_FPoint, 4>;

    void Draw(const DrawCommand& command);
    void DrawSprite(const DrawCommand& command, const Corners& corners);
    void DrawText(const DrawCommand& command, const Corners& corners);
    // Modified meshes and captions (UIRendererShapes.cpp).
    void DrawMesh(const DrawCommand& command);
    void DrawCaption(const DrawCommand& command, const Corners& corners);
    void DrawRounded(const Corners& corners, float radius, SDL_Color color);
    // The part of the corners' rectangle from (u0, v0) to (u1, v1), as fractions along its bottom and left
    // edges, filled with the texture's part from t0 (at u0, v0) to t1 (at u1, v1), or with the colour alone.
    void Quad(SDL_Texture* texture, const Corners& corners, float u0, float v0, float u1, float v1, SDL_FPoint t0,
              SDL_FPoint t1, SDL_Color color);
    void AddQuad(const Corners& corners, float u0, float v0, float u1, float v1, SDL_FPoint t0, SDL_FPoint t1,
                 SDL_Color color);
    void AddFan(const Corners& corners, float radius, SDL_Color color);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, SDL_Color color);
    SDL_Texture* CornerTexture(int radius);
    void Use(SDL_Texture* texture);
    void ApplyClip();
    void Flush();

    SDL_Renderer* renderer_;
    UIRendererOptions options_;
    FontLibrary fonts_;
    TextTextures texts_;
    SpriteTextures sprites_;
    std::map<int, SDL_Texture*> corners_;
    Target target_;
    RenderStats stats_;

    // The clip of the command being drawn, in target pixels, and the one SDL has.
    std::optional<SDL_Rect> clip_;
    std::optional<SDL_Rect> appliedClip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::optional<SDL_Rect> batchClip_;
    bool batchOpaque_ = true;
    SDL_Texture* lastCopy_ = nullptr;
};

} // namespace Corvella::Engine::Window
