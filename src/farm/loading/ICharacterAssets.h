#pragma once

// What the character loader asks of the asset system: the download of a character asset's dependencies (the
// system releases that handle itself when it ends), the load of a character's data asset, and its release.
// Operations end on later frames.

#include "story/data/CharacterData_SO.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/AsyncOperationHandle.h"

#include <memory>

namespace Corvella::Tillora {

using CharacterHandle = Engine::AsyncOperationHandle<std::shared_ptr<Story::CharacterData_SO>>;

class ICharacterAssets {
public:
    virtual ~ICharacterAssets() = default;
    virtual Engine::AsyncOperationHandle<> DownloadDependenciesAsync(const Engine::AssetReference& asset) = 0;
    virtual CharacterHandle LoadCharacterAsync(const Engine::AssetReference& asset) = 0;
    virtual void Release(const CharacterHandle& handle) = 0;
    // False for a data asset the system does not hold loaded.
    virtual bool ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& characterData) = 0;
};

} // namespace Corvella::Tillora
