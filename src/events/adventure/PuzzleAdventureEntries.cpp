/*
 * Works out what the lobby buttons and the task entry show, and turns a tap or a watched video
 * into host callbacks. The functions keep nothing between calls: progress lives in the features
 * and in the Offer the caller holds. Asking is not always passive, since the lobby update and the
 * task entry's check may activate a campaign. Fill only reads the current campaign, so that check
 * belongs before it.
 */
#include "events/adventure/PuzzleAdventureEntries.h"

#include "events/adventure/PuzzleAdventureActivation.h"
#include "events/adventure/PuzzleCollectionPages.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

PuzzleAdventureButtonState PuzzleAdventureLobbyButton::Update(PuzzleAdventureFeature* feature,
                                                              const IPuzzleAdventureFarm* farm,
                                                              const Context& context) {
    PuzzleAdventureButtonState state;
    if (feature == nullptr || !feature->IsInitializedAndEnabled()) {
        return state;
    }
    // A lambda rather than a stored bool, because TryActivate can change the current campaign and
    // the answer is needed again afterwards.
    const auto running = [feature] { return feature->CurrentCampaign() && !feature->CurrentCampaign()->IsFinished(); };
    if (running() || PuzzleAdventureActivation::TryActivate(feature, farm)) {
        state.ButtonShown = true;
        state.TasksButtonShown = false;
        state.StartTutorial = !context.LobbyTutorialWatched && !context.PopupShown && !context.StoryRunning;
    }
    // Also filled for a finished campaign, whose button is hidden below. With 4 of 9 pieces open
    // it is 4 over 9.
    if (const auto& campaign = feature->CurrentCampaign()) {
        state.Progress =
            IntProgress(feature->RevealedPiecesCount(), static_cast<std::int32_t>(campaign->Pieces().size()));
    }
    // Has the last word over the block above: with no unfinished campaign the adventure button is
    // off, and the tasks button returns except in the season room.
    if (!running()) {
        state.ButtonShown = false;
        state.StartTutorial = false;
        state.TasksButtonShown = !context.InSeasonRoom;
    }
    return state;
}

bool PuzzleAdventureCollectionButton::IsShown(const PuzzleAdventureCollectionFeature* collection,
                                              bool mainTutorialWatched) {
    // The emptiness check must stay ahead of front(), which is undefined on an empty vector.
    if (collection == nullptr || !mainTutorialWatched || collection->CurrentCampaigns().empty() ||
        !collection->CurrentCampaigns().front()->IsButtonEnabledInLobby()) {
        return false;
    }
    return !PuzzleCollectionPages::QualifyingWalls(*collection, nullptr).empty();
}

// Matches the exact code only: "AR" or "ar-EG" gets the default label.
PuzzleAdventureCollectionButton::Label PuzzleAdventureCollectionButton::LabelFor(const std::string& language) {
    if (language == "ar") {
        return Label::Arabic;
    }
    return language == "he" ? Label::Hebrew : Label::Default;
}

bool PuzzleAdventureTaskEntry::IsAbleToShowTaskItem(PuzzleAdventureFeature* feature, const IPuzzleAdventureFarm* farm) {
    return PuzzleAdventureActivation::TryActivate(feature, farm);
}

std::optional<PuzzleAdventureTaskEntry::Offer> PuzzleAdventureTaskEntry::Fill(const PuzzleAdventureFeature& feature,
                                                                              std::int32_t videosLeftUntilCap) {
    const auto& campaign = feature.CurrentCampaign();
    if (!campaign) {
        return std::nullopt;
    }
    for (const auto& piece : campaign->Pieces()) {
        if (piece.IsRevealed()) {
            continue;
        }
        // A snapshot: a later price change does not reach the offer until Fill runs again. A video
        // target of 0 hides the video button, as such a target can never be reached.
        return Offer{.PieceId = piece.ID(),
                     .ShovelsCost = piece.Price(),
                     .RewardLook = piece.HasReward(),
                     .VideoButtonShown = piece.VideoTarget() > 0 && videosLeftUntilCap > piece.VideoTarget(),
                     .RvProgress = piece.RvProgress()};
    }
    return std::nullopt;
}

void PuzzleAdventureTaskEntry::RunPuzzleAdventureInLobby(const PuzzleAdventureFeature& feature, const Offer& offer,
                                                         bool isRv, const Host& host) {
    // Only checks the balance and spends nothing. With a cost of 50, 49 shovels are too few and 50
    // are enough; the video path skips the check.
    if (!isRv && feature.Player()->Inventory().GetAmount(SkuId::Shovel) < offer.ShovelsCost) {
        if (host.ShowOutOfShovels) {
            host.ShowOutOfShovels();
        }
        return;
    }
    if (host.OpenMainPopup) {
        // Piece ids start at 1 while the in-data counts from 0, so piece 1 is passed as 0.
        host.OpenMainPopup(PuzzleAdventureInData{.PieceId = offer.PieceId - 1, .RewardedVideo = isRv});
    }
}

void PuzzleAdventureTaskEntry::VideoWatched(PuzzleAdventureFeature& feature, Offer& offer, const Host& host,
                                            const std::shared_ptr<const Funnel>& funnel) {
    IntProgress progress;
    const bool reached = feature.UpdateRvWatched(offer.PieceId, progress);
    offer.RvProgress = progress;
    if (reached) {
        RunPuzzleAdventureInLobby(feature, offer, true, host);
    } else if (host.PlayNextVideo) {
        host.PlayNextVideo();
    }
    // The offer is read again after the callbacks have run, so they must not destroy or refill it.
    feature.SendRvProgressChanged(funnel, offer.RewardLook, offer.PieceId, progress);
}

} // namespace Corvella::Tillora
