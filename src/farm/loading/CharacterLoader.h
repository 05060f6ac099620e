#pragma once

// Story characters by name: at start-up the dependencies of every character asset are downloaded, one
// download started per frame; later single characters are loaded for the dialogue layer, with cancellation,
// and released by it. Loads are numbered and logged with the tag "CharacterLoader". Main thread only: Update
// runs once per frame (the frame loop of the scene that owns the loader). Held by a shared pointer: a load
// that ends after its loader is gone does nothing.

#include "farm/loading/ICharacterAssets.h"

#include "features/config/LoadContentEventArgs.h"
#include "player/profile/Player.h"
#include "story/data/ICharacterLoader.h"

#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class CharacterLoader final : public Story::ICharacterLoader, public std::enable_shared_from_this<CharacterLoader> {
public:
    static constexpr const char* Tag = "CharacterLoader";

    // ArgumentNullException naming the first missing one of player, routineHost (the asset system) and
    // characterAssets.
    CharacterLoader(Player* player, std::shared_ptr<ICharacterAssets> routineHost,
                    const OrderedMap<std::string, Engine::AssetReference>* characterAssets,
                    std::shared_ptr<const IClock> clock, std::shared_ptr<Logging::ILogger> logger);

    // Starts the download of all characters without waiting; an error is logged.
    void Initialize();
    // The same download; the task ends when every download has ended, whatever they did.
    Task<> InitializeAsync(CancellationToken cancellationToken);

    Task<std::shared_ptr<Story::CharacterData_SO>> LoadCharacterAsync(const std::string& characterName,
                                                                      CancellationToken cancellationToken) override;
    void ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& characterData) override;

    // One frame: starts the next download of the start-up list; ends the start-up task once all have ended.
    void Update();

    Event<const LoadContentInitiatedEventArgs&> LoadCharacterInitiated;
    Event<const LoadContentCompletedEventArgs&> LoadCharacterCompleted;

private:
    struct Load;
    void OnLoaded(const std::shared_ptr<Load>& load, const CharacterHandle& handle);
    float SecondsSince(MonotonicTime start) const;

    Player* player_;
    std::shared_ptr<ICharacterAssets> assets_;
    OrderedMap<std::string, Engine::AssetReference> characterAssets_;
    std::shared_ptr<const IClock> clock_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::int32_t opIdCounter_ = 0;
    // The completion subscriptions of running loads, dropped on the frame after their load ended.
    std::unordered_map<std::int32_t, EventSubscription> subscriptions_;
    std::vector<std::int32_t> ended_;

    // The start-up download: references still to start, handles started, waiters.
    std::deque<Engine::AssetReference> toDownload_;
    std::vector<Engine::AsyncOperationHandle<>> downloads_;
    std::vector<TaskCompletionSource<>> downloadWaiters_;
    CancellationToken downloadToken_;
    bool downloading_ = false;
};

} // namespace Corvella::Tillora
