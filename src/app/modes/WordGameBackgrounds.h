#pragma once

// The level backgrounds the game manager prepares before a level screen opens: the word-game picture chosen
// by the player's level (a configured entry, cached under "level_bg_<id>") and the saga picture (cached under
// "saga_background").
//
// ChangeBackgroundsAsync picks the previous picture (the held one when it is the entry shown last, else that
// entry's cached picture, else the held one, else the farm's default background) and the level's picture
// (only from the cache, and only when the entry changed). With a level picture the entry is recorded as
// shown, a cross-fade from the previous picture is queued and 2.7 seconds are awaited, and the level picture
// becomes the held one (the replaced one is disposed); without one the previous picture is held. A failure
// while picking or loading is logged ("[UIController] Failed to load WordGame background with exception: "
// and the error) and keeps the held picture; a failure to read the current entry reaches the caller.
//
// PreloadSagaBackgroundAsync holds the saga picture once it is cached and starts its download otherwise.
//
// Main thread only. Must be owned by a std::shared_ptr: the preparations hold one while they run.

#include "backend/images/IImageLoader.h"
#include "puzzle/game/WordGameFeature.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Color.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App::Modes {

// What the backgrounds read and drive around them: the word-game feature's entries, the farm's default
// picture, the cross-fade and the saga feature's picture.
class IWordGameBackgroundHost {
public:
    virtual ~IWordGameBackgroundHost() = default;
    // The entry whose level range holds the player's level.
    virtual bool TryGetCurrentBackground(std::shared_ptr<const Tillora::WordGameBackgrounds>& background) const = 0;
    // The entry shown last (kept in the feature's state); none before the first.
    virtual std::shared_ptr<const Tillora::WordGameBackgrounds> PreviousBackground() const = 0;
    // Records the entry as shown and prefetches the next one.
    virtual void SetNewBackground(std::shared_ptr<const Tillora::WordGameBackgrounds> background) = 0;
    // The current farm's default picture ("location_default_bg"); none without one.
    virtual Task<std::shared_ptr<Assets::ISpriteReference>> LoadDefaultBackgroundAsync(CancellationToken token) = 0;
    // Queues the cross-fade (the switch-backgrounds popup action, priority 0, default funnel).
    virtual void QueueBackgroundTransition(std::shared_ptr<Assets::ISpriteReference> oldBackground,
                                           std::shared_ptr<Assets::ISpriteReference> newBackground,
                                           Engine::Color transitionColor) = 0;
    virtual Task<> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) = 0;
    // The saga feature's resolved background address ("saga_bg"); none without one.
    virtual std::optional<std::string> SagaBackgroundUrl() const = 0;
};

class WordGameBackgrounds final : public std::enable_shared_from_this<WordGameBackgrounds> {
public:
    static constexpr const char* FailureMessage = "[UIController] Failed to load WordGame background with exception: ";
    static constexpr std::chrono::milliseconds TransitionWait{2700};

    // Every argument is required (ArgumentNullException); `sagaLogger` is the saga feature's.
    WordGameBackgrounds(std::shared_ptr<IWordGameBackgroundHost> host, std::shared_ptr<Assets::IImageLoader> images,
                        std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Logging::ILogger> sagaLogger);

    static Assets::ImageId LevelImageId(const Tillora::WordGameBackgrounds& entry);
    static Assets::ImageId SagaImageId(const std::string& url);

    Task<> ChangeBackgroundsAsync(CancellationToken token);
    Task<> PreloadSagaBackgroundAsync(CancellationToken token);

    // The held pictures' sprites, or none.
    std::shared_ptr<Engine::Sprite> WordGameBackground() const;
    std::shared_ptr<Engine::Sprite> SagaBackground() const;
    const std::shared_ptr<Assets::ISpriteReference>& WordGameBackgroundReference() const { return wordGameBackground_; }

private:
    static Task<> ChangeBackgrounds(std::shared_ptr<WordGameBackgrounds> self,
                                    std::shared_ptr<const Tillora::WordGameBackgrounds> current,
                                    CancellationToken token);
    static Task<> PreloadSaga(std::shared_ptr<WordGameBackgrounds> self, CancellationToken token);
    void Hold(std::shared_ptr<Assets::ISpriteReference> reference);

    std::shared_ptr<IWordGameBackgroundHost> host_;
    std::shared_ptr<Assets::IImageLoader> images_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Logging::ILogger> sagaLogger_;
    std::shared_ptr<Assets::ISpriteReference> wordGameBackground_;
    std::shared_ptr<Assets::ISpriteReference> sagaBackground_;
};

} // namespace Corvella::App::Modes
