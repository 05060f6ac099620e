#pragma once

// The main popup's rules apart from its views: on showing, the palette and the row of offered pieces of the current
// campaign; an opening paid with shovels or earned by videos (OpenPiece of the feature: one change of the player
// record); after a piece's flight its cover goes, the freed slot is refilled, its reward is presented (the
// interstitial after it, or alone); after the last piece the congratulation shows the reward OpenPiece granted
// (never granted again here). The views give what they show through the host.
//
// An automatic opening (the in-data's piece, ID − 1) needs a piece that is still unopened: a piece opened meanwhile
// is neither charged nor counted again.

#include "events/adventure/PuzzleAdventureBoard.h"
#include "events/adventure/PuzzleAdventureFeature.h"
#include "events/adventure/PuzzleAdventurePlacements.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

struct PuzzleAdventurePopupHost {
    std::function<void()> ShowOutOfShovels;
    // A piece's reward, already granted: presented, and the interstitial follows it.
    std::function<void(const SkuBundle& reward)> PresentPieceReward;
    // The ads count a completed task and the "TaskCompleted" interstitial runs (after the reward when one showed).
    std::function<void(bool afterReward)> RunInterstitial;
    // The last piece flew: the popup closes and the congratulation shows the picture and the granted reward.
    std::function<void(const std::string& imageUrl, const SkuBundle& reward)> ShowCongratulation;
    std::function<void()> ReleaseLocker;
};

class PuzzleAdventurePopupFlow {
public:
    PuzzleAdventurePopupFlow(std::shared_ptr<PuzzleAdventureFeature> feature, PuzzleAdventurePopupHost host,
                             std::shared_ptr<const Funnel> funnel);

    // E and F: false without a current campaign (nothing set up).
    bool SetUp();
    // D.5: the in-data's piece, when it is an unopened piece of the palette; false when nothing was opened.
    bool OpenAutomatically(const PuzzleAdventureInData& inData);
    // H: true when the piece was opened (its flight starts); too few shovels show the out-of-shovels popup.
    bool OpenPuzzlePiece(const PieceData& data, bool isVideoRewarded);
    // K and L, once the flight of that BottomPieceID ended.
    void FlightEnded(std::int32_t bottomPieceId);
    // M, after a watched video for the data: the target reached opens the piece for free (true: its flight starts).
    bool VideoWatched(const PieceData& data);

    const PuzzlePaletteModel& Palette() const noexcept { return palette_; }
    const PuzzleOfferedRow& Row() const noexcept { return row_; }
    // The progress bar: revealed over the piece count.
    IntProgress Progress() const;

private:
    std::shared_ptr<PuzzleAdventureFeature> feature_;
    PuzzleAdventurePopupHost host_;
    std::shared_ptr<const Funnel> funnel_;
    PuzzlePaletteModel palette_{PuzzlePalleteType::None};
    PuzzleOfferedRow row_;
    // Granted with the last piece, shown after its flight.
    std::shared_ptr<const SkuBundle> campaignReward_;
};

} // namespace Corvella::Tillora
