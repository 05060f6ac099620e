#pragma once

// The adventure's ways in, apart from their views: the lobby's adventure button (in the tasks button's place while
// it shows), the lobby's collection button and the task-list entry after a level, which offers the next piece with
// its price or its videos. What they show is computed here; their views draw it and invoke the placements.

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"
#include "events/adventure/PuzzleAdventurePlacements.h"

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct PuzzleAdventureButtonState {
    bool ButtonShown = false;
    bool TasksButtonShown = true;
    // Revealed over the piece count, while a campaign is current.
    std::optional<IntProgress> Progress;
    // The lobby tutorial starts now (the caller records it watched and invokes "PuzzleAdventureTutorial").
    bool StartTutorial = false;
};

struct PuzzleAdventureLobbyButton {
    struct Context {
        bool InSeasonRoom = false;
        bool LobbyTutorialWatched = false;
        bool PopupShown = false;
        bool StoryRunning = false;
    };
    // Activates a campaign when none is running (the activation rules), then what the button shows.
    static PuzzleAdventureButtonState Update(PuzzleAdventureFeature* feature, const IPuzzleAdventureFarm* farm,
                                             const Context& context);
};

struct PuzzleAdventureCollectionButton {
    // Shown for a qualifying wall when the first wall enables the lobby button and the main popup's tutorial was
    // recorded.
    static bool IsShown(const PuzzleAdventureCollectionFeature* collection, bool mainTutorialWatched);
    // The one label shown for a language: "ar", "he" or the default.
    enum class Label : std::int32_t { Default = 0, Arabic = 1, Hebrew = 2 };
    static Label LabelFor(const std::string& language);
};

// The entry's piece: the first unopened piece of the current campaign.
struct PuzzleAdventureTaskEntry {
    struct Offer {
        std::int32_t PieceId = 0;
        std::int32_t ShovelsCost = 0;
        bool RewardLook = false;
        bool VideoButtonShown = false;
        IntProgress RvProgress;
    };
    struct Host {
        // Too few shovels: the out-of-shovels popup, whose "next level" choice runs the next-level callback.
        std::function<void()> ShowOutOfShovels;
        // Every popup closed, "PuzzleAdventure" invoked at once with the in-data.
        std::function<void(const PuzzleAdventureInData&)> OpenMainPopup;
        // The next rewarded video at once ("Task"), its watched end calling VideoWatched.
        std::function<void()> PlayNextVideo;
    };

    // The activation rules (location, else end of content) decide whether the entry offers a piece.
    static bool IsAbleToShowTaskItem(PuzzleAdventureFeature* feature, const IPuzzleAdventureFarm* farm);
    static std::optional<Offer> Fill(const PuzzleAdventureFeature& feature, std::int32_t videosLeftUntilCap);
    // The entry's button (isRv false) or a reached video target (isRv true).
    static void RunPuzzleAdventureInLobby(const PuzzleAdventureFeature& feature, const Offer& offer, bool isRv,
                                          const Host& host);
    // After a watched video: the target reached opens the popup on the piece for free, else the next video plays.
    static void VideoWatched(PuzzleAdventureFeature& feature, Offer& offer, const Host& host,
                             const std::shared_ptr<const Funnel>& funnel);
};

} // namespace Corvella::Tillora
