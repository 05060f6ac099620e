#pragma once

// Sprites by name from the resources folder: "<resources>/sprites/<name>.png" (the name may hold subfolders),
// read through SDL_image once and kept. A sprite that is missing, named outside the folder, not a PNG or larger
// than MaxSide on a side is written to the console once and answers null; the drawing shows a placeholder.

#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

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

private:
    SpriteTexture Load(const std::string& name) const;

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    std::unordered_map<std::string, SpriteTexture> sprites_;
};

} // namespace Corvella::Engine::Window
