#include "platform/ui/SpriteCatalog.h"

#include "platform/ui/Image.h"

#include <map>

namespace Corvella::Engine::UI {
namespace {
std::map<std::string, SpriteInfo, std::less<>>& Sprites() {
    static std::map<std::string, SpriteInfo, std::less<>> sprites;
    return sprites;
}
} // namespace

void SpriteCatalog::Register(SpriteInfo sprite) {
    std::string key = sprite.name;
    Sprites()[std::move(key)] = std::move(sprite);
}

void SpriteCatalog::RegisterTexture(const std::string& name, float width, float height) {
    Register(SpriteInfo{name, name, {width, height}, {0, 0, width, height}, {0.5f, 0.5f}});
}

void SpriteCatalog::Unregister(std::string_view name) {
    auto& sprites = Sprites();
    if (const auto it = sprites.find(name); it != sprites.end()) {
        sprites.erase(it);
    }
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name) {
    const auto& sprites = Sprites();
    const auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

void SpriteCatalog::Clear() {
    Sprites().clear();
}

bool SpriteCatalog::SetNativeSize(Image& image) {
    const SpriteInfo* sprite = Find(image.Sprite());
    RectTransform* rect = image.RectT();
    if (sprite == nullptr || rect == nullptr) {
        return false;
    }
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite->rect.width);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, sprite->rect.height);
    return true;
}

} // namespace Corvella::Engine::UI
