/*
 * Owns one addressable load and exposes its sprite until the load is released. The validity of
 * handle_ is the state that decides everything: Sprite reads through it, and Dispose empties it,
 * so an explicit call followed by the destructor releases once.
 */
#include "backend/assets/sprites/AddressablesSpriteRef.h"

#include "framework/core/Exceptions.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Assets {

AddressablesSpriteRef::AddressablesSpriteRef(Handle handle, Assets::ImageId imageId,
                                             std::shared_ptr<Logging::ILogger> logger)
    : handle_(std::move(handle)), imageId_(std::move(imageId)), logger_(std::move(logger)) {}

AddressablesSpriteRef::~AddressablesSpriteRef() {
    try {
        Dispose();
    } catch (...) {
        // The addressable system is gone with the engine: nothing is left to give back.
    }
}

const std::shared_ptr<Engine::Sprite>& AddressablesSpriteRef::Sprite() const {
    if (!handle_.IsValid() || !handle_.Result()) {
        throw ObjectDisposedException("Addressable image " + imageId_.Id() + " was destroyed.");
    }
    return handle_.Result()->Sprite();
}

void AddressablesSpriteRef::Dispose() {
    if (!handle_.IsValid()) {
        return;
    }
    if (logger_) {
        logger_->LogInformation("Releasing sprite: {Id}", imageId_.Id());
    }
    // The member is emptied before the release, so a release that throws or leads back into
    // Dispose finds no valid handle and cannot give the load back twice.
    const Handle released = std::move(handle_);
    handle_ = Handle();
    if (Engine::EngineAssets::IsInstalled()) {
        Engine::EngineAssets::Addressables().Release(released);
    }
}

} // namespace Corvella::Assets
