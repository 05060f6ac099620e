/*
 * Runs the popup's side of opening pieces: it asks the feature to open one, then updates the
 * palette and the offered row and calls the host once the piece has landed. SetUp has to come
 * first, because the other steps read the palette it fills. The palette counts pieces from 0 and
 * the feature from 1, so ids are shifted by one between them.
 */
#include "events/adventure/PuzzleAdventurePopupFlow.h"

#include <utility>

namespace Corvella::Tillora {

PuzzleAdventurePopupFlow::PuzzleAdventurePopupFlow(std::shared_ptr<PuzzleAdventureFeature> feature,
                                                   PuzzleAdventurePopupHost host, std::shared_ptr<const Funnel> funnel)
    : feature_(std::move(feature)), host_(std::move(host)),
      funnel_(funnel ? std::move(funnel) : Funnel::CreateDefault()) {}

// Starts palette and row afresh; the row is filled from the palette, so the palette must be
// initialized first. False means there is no campaign to show.
bool PuzzleAdventurePopupFlow::SetUp() {
    const auto campaign = feature_ ? feature_->CurrentCampaign() : nullptr;
    if (!campaign) {
        return false;
    }
    palette_ = PuzzlePaletteModel(PuzzlePaletteModel::GetPuzzlePalleteType(campaign->Pieces().size()));
    palette_.Initialize(campaign->Pieces());
    row_ = PuzzleOfferedRow();
    row_.Fill(palette_);
    return true;
}

IntProgress PuzzleAdventurePopupFlow::Progress() const {
    const auto campaign = feature_ ? feature_->CurrentCampaign() : nullptr;
    return campaign ? IntProgress(feature_->RevealedPiecesCount(), static_cast<std::int32_t>(campaign->Pieces().size()))
                    : IntProgress();
}

bool PuzzleAdventurePopupFlow::OpenAutomatically(const PuzzleAdventureInData& inData) {
    PieceData data;
    // A piece that is no longer alive in the palette is not opened again.
    if (inData.PieceId == -1 || !palette_.TryGetPieceDataById(inData.PieceId, data) || !data.BottomPieceAlive) {
        return false;
    }
    return OpenPuzzlePiece(data, inData.RewardedVideo);
}

// On success the locker stays held until FlightEnded releases it; on failure no flight follows, so
// it is released here.
bool PuzzleAdventurePopupFlow::OpenPuzzlePiece(const PieceData& data, bool isVideoRewarded) {
    const PuzzleAdventureOpening opening = feature_->OpenPiece(data.BottomPieceID + 1, isVideoRewarded, funnel_);
    switch (opening.Outcome) {
    case PuzzleAdventureOpening::Result::Opened:
        // Kept for FlightEnded, which shows it after the last piece has landed.
        if (opening.CampaignFinished) {
            campaignReward_ = opening.CampaignReward;
        }
        return true;
    case PuzzleAdventureOpening::Result::NotEnoughShovels:
        if (host_.ShowOutOfShovels) {
            host_.ShowOutOfShovels();
        }
        break;
    case PuzzleAdventureOpening::Result::Refused:
        break;
    }
    if (host_.ReleaseLocker) {
        host_.ReleaseLocker();
    }
    return false;
}

// The piece is marked as gone before the row looks for a replacement in the same palette. If the
// piece has no slot in the row, anyAlive stays true and no congratulation appears.
void PuzzleAdventurePopupFlow::FlightEnded(std::int32_t bottomPieceId) {
    const auto campaign = feature_->CurrentCampaign();
    palette_.SetPieceAlive(bottomPieceId, false);
    bool anyAlive = true;
    if (const auto slot = row_.SlotOf(bottomPieceId)) {
        anyAlive = row_.SwitchAvailablePiece(*slot, palette_);
    }
    const PuzzleAdventurePiece* piece = campaign ? campaign->TryGetPieceById(bottomPieceId + 1) : nullptr;
    if (piece != nullptr) {
        const bool withReward = piece->HasReward();
        if (withReward && host_.PresentPieceReward) {
            host_.PresentPieceReward(*piece->Reward());
        }
        if (host_.RunInterstitial) {
            host_.RunInterstitial(withReward);
        }
    }
    if (!anyAlive && campaign && host_.ShowCongratulation) {
        // A campaign without a reward is congratulated with an empty bundle.
        host_.ShowCongratulation(campaign->LocationImageUrl(), campaignReward_ ? *campaignReward_ : SkuBundle());
    }
    if (host_.ReleaseLocker) {
        host_.ReleaseLocker();
    }
}

bool PuzzleAdventurePopupFlow::VideoWatched(const PieceData& data) {
    IntProgress progress;
    const std::int32_t id = data.BottomPieceID + 1;
    const bool reached = feature_->UpdateRvWatched(id, progress);
    bool opened = false;
    // Reaching the target opens the piece at no cost; otherwise palette and row both get the new
    // progress and the locker is released.
    if (reached) {
        opened = OpenPuzzlePiece(data, true);
    } else {
        palette_.SetPieceRvProgress(data.BottomPieceID, progress);
        PieceData clicked = data;
        clicked.RvProgress = progress;
        row_.Update(clicked);
        if (host_.ReleaseLocker) {
            host_.ReleaseLocker();
        }
    }
    feature_->SendRvProgressChanged(funnel_, data.PieceReward, id, progress);
    return opened;
}

} // namespace Corvella::Tillora
