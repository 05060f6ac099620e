#pragma once

// Sprites by name from the resources folder: "<resources>/sprites/<name>.png" (the name may hold subfolders),
// read through SDL_image once and kept. A sprite that is missing, named outside the folder, not a PNG or larger
// than MaxSide on a side is written to the console once and answers null; the drawing shows a placeholder.
//
// A sprite made at run time (the catalog holds its texture's pixels: a picture loaded from content) is drawn from
// those pixels, copied to the renderer once while it lives; once it has gone (or its texture was destroyed) its
// copy is dropped and its name answers null.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Corvella::Engine::UI {
class ISpritePixels;
}

namespace Corvella::Engine::Window {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SpriteTextures {
public:
    static constexpr const char* Folder = "sprites";
    static constexpr int MaxSide = 4096;

    SpriteTextures(SDL_Renderer* renderer, std::filesystem::path resources);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    const SpriteTexture* Get(const std::string& name);
    // The run-time sprites' copies held now.
    std::size_t PicturesHeld() const noexcept { return pictures_.size(); }

private:
    struct Picture {
        SpriteTexture drawn;
        std::weak_ptr<const UI::ISpritePixels> source;
    };

    SpriteTexture Load(const std::string& name) const;
    SpriteTexture Upload(const std::string& name, const UI::ISpritePixels& source) const;
    const SpriteTexture* GetPicture(const std::string& name, const std::weak_ptr<const UI::ISpritePixels>& source);
    void DropGonePictures();
    static bool Holds(const std::string& name, const Picture& picture);
    static void Drop(Picture& picture);

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    std::unordered_map<std::string, SpriteTexture> sprites_;
    std::unordered_map<std::string, Picture> pictures_;
};

} // namespace Corvella::Engine::Window
