#pragma once

// A sprite as an addressable asset (entry type "sprite": a PNG file made into a texture and a sprite over all
// of it). The asset owns the sprite; releasing the last load of it lets the sprite go.

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"
#include "platform/graphics/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Assets {

class SpriteAsset final : public Engine::Asset {
public:
    static constexpr std::string_view EntryType = "sprite";

    SpriteAsset(std::string name, std::shared_ptr<Engine::Sprite> sprite)
        : Asset(std::move(name)), sprite_(std::move(sprite)) {}
    const std::shared_ptr<Engine::Sprite>& Sprite() const noexcept { return sprite_; }

    // Lets the addressable system load entries of type "sprite". A file that is not a readable PNG fails the
    // load with the texture reader's error.
    static void RegisterLoader(Engine::AddressableAssets& addressables);

private:
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace Corvella::Assets
