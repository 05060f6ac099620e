/*
 * Loads character data through the asset system and keeps a record of each load until it is
 * released. A record pairs the system's own handle on the loaded asset (inner) with the operation
 * the caller sees (outer), which EndFrom ends with the data taken out of that asset. Releasing by
 * handle and releasing by data object both search loads_ and finish in ReleaseAt. These calls and
 * each new load clear out failed loads first.
 */
#include "farm/loading/AddressableCharacterAssets.h"

#include "farm/data/CharacterDataReader.h"
#include "farm/loading/MappedLoad.h"

#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

void CharacterAsset::RegisterLoader(Engine::AddressableAssets& assets) {
    assets.RegisterLoader(EntryType, [](const std::filesystem::path& file, const std::string& key) {
        auto data = CharacterDataReader::ReadCharacter(Engine::AssetFiles::Read(file), key);
        return std::make_shared<const CharacterAsset>(key, std::move(data));
    });
}

AddressableCharacterAssets::AddressableCharacterAssets(std::function<Engine::AddressableAssets&()> assets)
    : assets_(std::move(assets)) {
    if (!assets_) {
        throw ArgumentNullException("assets");
    }
}

Engine::AsyncOperationHandle<>
AddressableCharacterAssets::DownloadDependenciesAsync(const Engine::AssetReference& asset) {
    return assets_().DownloadDependenciesAsync(asset.RuntimeKey(), true);
}

// Walks from the back because ReleaseAt erases the entry at the index: with failures at 1 and 3, 3
// goes first and 1 still names the same load.
void AddressableCharacterAssets::DropFailed() {
    // A failed load holds no asset; its handle is given back to the system on the next call.
    for (std::size_t at = loads_.size(); at-- > 0;) {
        if (loads_[at]->outer->status == Engine::AsyncOperationStatus::Failed) {
            ReleaseAt(at);
        }
    }
}

CharacterHandle AddressableCharacterAssets::LoadCharacterAsync(const Engine::AssetReference& asset) {
    DropFailed();
    auto held = std::make_shared<Held>();
    held->outer = std::make_shared<Engine::TypedOperationState<std::shared_ptr<Story::CharacterData_SO>>>();
    held->outer->debugName = asset.RuntimeKey();
    held->inner = assets_().LoadAssetAsync<CharacterAsset>(asset.RuntimeKey());
    loads_.push_back(held);
    // The held load's own subscription: dropped with it on release, so the handler never outlives it.
    held->subscription =
        EndFrom(held->inner, std::weak_ptr(held->outer), [](const CharacterAsset& loaded) { return loaded.Data(); });
    return CharacterHandle(held->outer);
}

void AddressableCharacterAssets::ReleaseAt(std::size_t at) {
    // This copy keeps the record alive after erase; a reference into loads_ would dangle.
    const std::shared_ptr<Held> held = loads_[at];
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(at));
    held->subscription = {};
    if (held->inner.IsValid()) {
        assets_().Release(held->inner);
    }
    held->outer->valid = false;
}

void AddressableCharacterAssets::Release(const CharacterHandle& handle) {
    DropFailed();
    // A handle that is not in the list, such as one already released, is ignored.
    const auto found = std::find_if(loads_.begin(), loads_.end(),
                                    [&](const std::shared_ptr<Held>& held) { return held->outer == handle.State(); });
    if (found != loads_.end()) {
        ReleaseAt(static_cast<std::size_t>(found - loads_.begin()));
    }
}

bool AddressableCharacterAssets::ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& characterData) {
    DropFailed();
    if (!characterData) {
        return false;
    }
    const auto found = std::find_if(loads_.begin(), loads_.end(), [&](const std::shared_ptr<Held>& held) {
        // Loads still running are passed over. If two loads hold the same data object, one call
        // releases only the first, so each load needs its own release.
        return held->outer->IsDone() && held->outer->result == characterData;
    });
    if (found == loads_.end()) {
        return false;
    }
    ReleaseAt(static_cast<std::size_t>(found - loads_.begin()));
    return true;
}

} // namespace Corvella::Tillora
