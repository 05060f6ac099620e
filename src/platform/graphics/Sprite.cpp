/*
 * Builds sprites over a live texture and mirrors them in the UI sprite catalog. Create validates,
 * constructs and then registers; SetName registers again under the same key; either
 * DestroyImmediateCore or the destructor takes the entry out, and IsAlive tells the destructor
 * whether that is still to be done.
 */
#include "platform/graphics/Sprite.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/SpriteCatalog.h"

namespace Corvella::Engine {

// The catalog key is built from the instance id, not the name, so it stays the same when the
// sprite is renamed.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Engine::Rect rect, Vector2 pivot, float pixelsPerUnit,
               std::uint32_t extrude, SpriteMeshType meshType)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), extrude_(extrude),
      meshType_(meshType), catalogName_("sprite:" + std::to_string(InstanceId())) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Engine::Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::uint32_t extrude, SpriteMeshType meshType) {
    if (!texture) {
        throw ArgumentNullException("texture");
    }
    if (!texture->IsAlive()) {
        throw ArgumentException("The texture has been destroyed.", "texture");
    }
    // The rectangle may touch the texture's edge: in a texture 64 wide, x 32 with width 32 passes
    // and width 33 is refused.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.XMax() > static_cast<float>(texture->Width()) || rect.YMax() > static_cast<float>(texture->Height())) {
        throw ArgumentException("Could not create sprite: the rectangle lies outside the texture.", "rect");
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(pixelsPerUnit > 0)) {
        throw ArgumentOutOfRangeException("pixelsPerUnit");
    }
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, extrude, meshType));
    sprite->Register();
    return sprite;
}

Sprite::~Sprite() {
    if (IsAlive()) {
        Unregister();
    }
}

void Sprite::SetName(std::string name) {
    Object::SetName(std::move(name));
    if (IsAlive()) {
        Register();
    }
}

// Enters the sprite's current state; when the texture has no name, the sprite's own name is used
// instead.
void Sprite::Register() const {
    const std::string& textureName = texture_->Name();
    UI::SpriteCatalog::Register(
        UI::SpriteInfo{catalogName_,
                       textureName.empty() ? Name() : textureName,
                       {static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())},
                       rect_,
                       pivot_,
                       {},
                       texture_});
}

void Sprite::Unregister() const {
    UI::SpriteCatalog::Unregister(catalogName_);
}

void Sprite::DestroyImmediateCore() {
    Unregister();
    MarkDestroyed();
}

} // namespace Corvella::Engine
