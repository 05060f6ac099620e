#pragma once

// Loads the sprite of an asset reference through the addressable system and hands it out as a reference that
// gives the load back when disposed:
//
//   auto background = co_await SpriteAddressablesExtensions::LoadAsync(reference, "bg_meadow", logger, token);
//   image->SetSprite(background->Sprite());
//   ...
//   background->Dispose();
//
// A failed load fails the task with the load's error and a cancelled token cancels it; no reference is handed
// out then. A load that ends after its wait was cancelled is given back at once.

#include "backend/assets/sprites/AddressablesSpriteRef.h"
#include "backend/images/ISpriteReference.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/assets/AddressableAssets.h"

#include <memory>
#include <string>

namespace Corvella::Assets {

struct SpriteAddressablesExtensions {
    // The reference must outlive the load. Its entry must be of type "sprite" (SpriteAsset::RegisterLoader).
    static Task<std::shared_ptr<ISpriteReference>> LoadAsync(Engine::AssetReference& assetReference, std::string name,
                                                             std::shared_ptr<Logging::ILogger> logger,
                                                             CancellationToken cancellationToken);
    static Task<std::shared_ptr<ISpriteReference>> LoadAsync(Engine::AssetReference& assetReference, std::string name,
                                                             CancellationToken cancellationToken) {
        return LoadAsync(assetReference, std::move(name), nullptr, std::move(cancellationToken));
    }
};

} // namespace Corvella::Assets
