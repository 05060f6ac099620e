#pragma once

// The character loader's asset system in the game: the addressable assets. Character data are catalogue
// entries of type "character" (RegisterLoader reads their files with CharacterDataReader); a load answers the
// character's data asset and is released by its handle or by the data asset. Main thread only.

#include "farm/loading/ICharacterAssets.h"

#include "platform/assets/AddressableAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The addressable asset of one character's data.
class CharacterAsset final : public Engine::Asset {
public:
    static constexpr const char* EntryType = "character";

    CharacterAsset(std::string name, std::shared_ptr<Story::CharacterData_SO> data)
        : Engine::Asset(std::move(name)), data_(std::move(data)) {}
    const std::shared_ptr<Story::CharacterData_SO>& Data() const noexcept { return data_; }

    // Registers the "character" loader: a file that is not a character data file fails its load.
    static void RegisterLoader(Engine::AddressableAssets& assets);

private:
    std::shared_ptr<Story::CharacterData_SO> data_;
};

class AddressableCharacterAssets final : public ICharacterAssets {
public:
    // The asset system is asked for at each call (the engine's, while it is installed); ArgumentNullException
    // for an empty function.
    explicit AddressableCharacterAssets(std::function<Engine::AddressableAssets&()> assets);

    Engine::AsyncOperationHandle<> DownloadDependenciesAsync(const Engine::AssetReference& asset) override;
    CharacterHandle LoadCharacterAsync(const Engine::AssetReference& asset) override;
    void Release(const CharacterHandle& handle) override;
    bool ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& characterData) override;

    // Loads not yet released (a failed one is dropped at the next call).
    std::size_t HeldLoadCount() const noexcept { return loads_.size(); }

private:
    struct Held {
        std::shared_ptr<Engine::TypedOperationState<std::shared_ptr<Story::CharacterData_SO>>> outer;
        Engine::AsyncOperationHandle<std::shared_ptr<const CharacterAsset>> inner;
        EventSubscription subscription;
    };
    void ReleaseAt(std::size_t at);
    void DropFailed();

    std::function<Engine::AddressableAssets&()> assets_;
    std::vector<std::shared_ptr<Held>> loads_;
};

} // namespace Corvella::Tillora
