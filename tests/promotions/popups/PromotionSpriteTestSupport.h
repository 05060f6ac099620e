#pragma once

// The remote pictures of the promotions' popup tests: a sprite of a name, and a reference to it that counts how
// often it was given back.

#include "backend/images/ISpriteReference.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Testing {

inline std::shared_ptr<Engine::Sprite> MakePictureSprite(const std::string& name) {
    auto texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
    auto sprite = Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect);
    sprite->SetName(name);
    return sprite;
}

class RecordedSpriteReference final : public Assets::ISpriteReference {
public:
    RecordedSpriteReference(Assets::ImageId id, std::shared_ptr<Engine::Sprite> sprite)
        : id_(std::move(id)), sprite_(std::move(sprite)) {}
    const Assets::ImageId& ImageId() const noexcept override { return id_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override { return sprite_; }
    void Dispose() override { ++disposals; }
    int disposals = 0;

private:
    Assets::ImageId id_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace Corvella::Tillora::Testing
