#include "platform/ui/SpriteCatalog.h"

#include "platform/ui/Image.h"

#include <map>

namespace Corvella::Engine::UI {
namespace {
// Never destroyed: a sprite may go after the catalog's static lifetime would have ended (a continuation still
// queued at exit, released by the thread pool's destructor, holds the last reference to a texture), and it
// unregisters itself then.
std::map<std::string, SpriteInfo, std::less<>>& Sprites() {
    static auto* const sprites = new std::map<std::string, SpriteInfo, std::less<>>();
    return *sprites;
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
