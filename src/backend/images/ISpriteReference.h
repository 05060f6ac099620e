#pragma once

// A claim on the sprite of one remote picture: the sprite stays valid until the claim is disposed.

#include "backend/images/ImageId.h"
#include "framework/core/IDisposable.h"
#include "platform/graphics/Sprite.h"

#include <memory>

namespace Corvella::Assets {

class ISpriteReference : public IDisposable {
public:
    virtual const Assets::ImageId& ImageId() const noexcept = 0;
    // ObjectDisposedException "ISpriteReference <Id>" once disposed.
    virtual const std::shared_ptr<Engine::Sprite>& Sprite() const = 0;
};

} // namespace Corvella::Assets
