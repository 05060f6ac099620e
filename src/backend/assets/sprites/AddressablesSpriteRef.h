#pragma once

// A sprite loaded through the addressable system, held until disposed: Dispose logs "Releasing sprite: <id>"
// and gives the load back; afterwards Sprite fails with ObjectDisposedException "Addressable image <id> was
// destroyed." and further Dispose calls do nothing.

#include "backend/assets/sprites/SpriteAsset.h"
#include "backend/images/ISpriteReference.h"
#include "backend/images/ImageId.h"

#include "framework/logging/ILogger.h"
#include "platform/assets/AsyncOperationHandle.h"

#include <memory>

namespace Corvella::Assets {

class AddressablesSpriteRef final : public ISpriteReference {
public:
    using Handle = Engine::AsyncOperationHandle<std::shared_ptr<const SpriteAsset>>;

    AddressablesSpriteRef(Handle handle, Assets::ImageId imageId, std::shared_ptr<Logging::ILogger> logger = nullptr);
    ~AddressablesSpriteRef() override;
    AddressablesSpriteRef(const AddressablesSpriteRef&) = delete;
    AddressablesSpriteRef& operator=(const AddressablesSpriteRef&) = delete;

    const Assets::ImageId& ImageId() const noexcept override { return imageId_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override;
    void Dispose() override;

private:
    Handle handle_;
    Assets::ImageId imageId_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Assets
