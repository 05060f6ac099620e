#pragma once

// The level backgrounds of the game: the pictures it ships under resources/backgrounds, served as an image
// source, and the host the game manager's backgrounds read the game through.
//
// A background entry's address names its picture by its file name: "<base>/backgrounds/meadow.png" is the
// picture "meadow.json" of the folder. A farm's default background key names a file below the folder:
// "farms/Villa/background" is "farms/Villa/background.json". Every picture is read by GameBackgroundPicture.
// A missing or damaged picture is logged once and not cached, so the level keeps the
// picture it had (the farm's default on the first level). An address the folder has no picture for is logged
// once and asked of the game's other image loader.

#include "app/GameBackgroundPicture.h"
#include "app/modes/WordGameBackgrounds.h"

#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"
#include "placements/IUiActionQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Corvella::App {

class ShippedBackgroundImages final : public Assets::IImageLoader {
public:
    static constexpr const char* Folder = "backgrounds";

    // `others` answers the addresses the folder does not hold (required); `logger` hears damaged pictures.
    ShippedBackgroundImages(std::filesystem::path folder, std::shared_ptr<Assets::IImageLoader> others,
                            std::shared_ptr<Logging::ILogger> logger);

    bool IsInCache(const Assets::ImageId& imageId) override;
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId imageId,
                                                                 CancellationToken token) override;
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId imageId, AsyncActionPriority priority,
                                                        std::chrono::nanoseconds timeout,
                                                        CancellationToken token) override;

    // The farm's default picture under `name`, or none (logged) when its file is missing or damaged.
    std::shared_ptr<Assets::ISpriteReference> LoadByKey(const std::string& key, const std::string& name);

private:
    // The picture file an address names, or none when it names none of the folder's.
    // A missing picture is logged once.
    std::optional<std::filesystem::path> FileOfAddress(const Assets::ImageId& imageId);
    // The picture of a file, read once; none (logged once) when it is damaged or missing.
    const GameBackgroundPicture* PictureOf(const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::shared_ptr<Assets::IImageLoader> others_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::unordered_map<std::string, std::optional<GameBackgroundPicture>> pictures_;
    std::unordered_set<std::string> missing_;
};

// What the backgrounds need of the game, each read when it is needed (the game holds none of it for them).
struct GameBackgroundSources {
    // The word-game feature's entry for the player's level, none without one (TryGetCurrentBackground); the
    // entry shown last (PreviousBackground); and recording an entry as shown (SetNewBackground). Each answers
    // none, or does nothing, before the feature is made.
    std::function<std::shared_ptr<const Tillora::WordGameBackgrounds>()> CurrentBackground;
    std::function<std::shared_ptr<const Tillora::WordGameBackgrounds>()> ShownBackground;
    std::function<void(std::shared_ptr<const Tillora::WordGameBackgrounds>)> SetShownBackground;
    // The current farm's default background key; empty without one.
    std::function<std::string()> DefaultBackgroundKey;
    // Queues an action on the placements' default queue at priority 0; false when there is no queue.
    std::function<bool(Tillora::UiActionPtr)> QueueAction;
    // Waits (the wait behind a queued cross-fade); the task queue's timer when missing.
    std::function<Task<>(std::chrono::milliseconds, CancellationToken)> Delay;
    // The saga's background address; none without a saga.
    std::function<std::optional<std::string>()> SagaBackgroundUrl;
};

class GameBackgroundHost final : public Modes::IWordGameBackgroundHost {
public:
    static constexpr const char* DefaultBackgroundName = "location_default_bg";

    GameBackgroundHost(GameBackgroundSources sources, std::shared_ptr<ShippedBackgroundImages> images,
                       std::shared_ptr<Logging::ILogger> logger);

    bool TryGetCurrentBackground(std::shared_ptr<const Tillora::WordGameBackgrounds>& background) const override;
    std::shared_ptr<const Tillora::WordGameBackgrounds> PreviousBackground() const override;
    void SetNewBackground(std::shared_ptr<const Tillora::WordGameBackgrounds> background) override;
    Task<std::shared_ptr<Assets::ISpriteReference>> LoadDefaultBackgroundAsync(CancellationToken token) override;
    void QueueBackgroundTransition(std::shared_ptr<Assets::ISpriteReference> oldBackground,
                                   std::shared_ptr<Assets::ISpriteReference> newBackground,
                                   Engine::Color transitionColor) override;
    Task<> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) override;
    std::optional<std::string> SagaBackgroundUrl() const override;

private:
    GameBackgroundSources sources_;
    std::shared_ptr<ShippedBackgroundImages> images_;
    std::shared_ptr<Logging::ILogger> logger_;
};

// The game manager's backgrounds over the shipped pictures (the folder "backgrounds" of `resources`).
std::shared_ptr<Modes::WordGameBackgrounds> MakeGameBackgrounds(const std::filesystem::path& resources,
                                                                GameBackgroundSources sources,
                                                                std::shared_ptr<Assets::IImageLoader> others,
                                                                std::shared_ptr<Logging::ILogger> logger);

} // namespace Corvella::App
