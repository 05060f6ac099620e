/*
 * Turns the collection's campaigns into wall pages, draws the frames of one wall, and moves a page
 * index together with its dot marker. QualifyingWalls makes the list the constructor takes;
 * DrawWall later finds a wall's campaign again by CampaignId, so each drawing reads the progress
 * of that moment. Drawing is not read-only, since it may complete the wall in the collection. The
 * page index and the marker are moved only by the two scroll methods, always both or neither.
 */
#include "events/adventure/PuzzleCollectionPages.h"

#include <algorithm>
#include <set>

namespace Corvella::Tillora {

bool WallFrame::ShowsContinue() const {
    return !Completed && !Locked &&
           std::any_of(FrameProgressData.begin(), FrameProgressData.end(), [](const auto& p) { return p.second; });
}

std::vector<CollectionWall> PuzzleCollectionPages::QualifyingWalls(const PuzzleAdventureCollectionFeature& collection,
                                                                   const Localize& localize) {
    std::vector<CollectionWall> walls;
    const auto& adventure = collection.Adventure();
    if (!adventure || !adventure->IsInitializedAndEnabled() || !collection.IsInitializedAndEnabled()) {
        return walls;
    }
    // The current campaign and the completed ones go into one set, so an id found in both counts
    // once.
    std::set<std::int32_t> known;
    if (const auto& current = adventure->CurrentCampaign()) {
        known.insert(current->Id());
    }
    for (const auto id : adventure->CompletedCampaignsIds()) {
        known.insert(id);
    }
    for (const auto& campaign : collection.CurrentCampaigns()) {
        const auto& ids = campaign->CollectionCampaignIds();
        // One known picture is enough for a wall to qualify. A wall that lists no pictures is
        // skipped, because none_of is true for an empty list.
        if (std::none_of(ids.begin(), ids.end(), [&](std::int32_t id) { return known.contains(id); })) {
            continue;
        }
        std::string label = localize ? localize(campaign->WallName()) : std::string();
        // The page index is the number of walls accepted so far, not the place in the collection:
        // with the second of three campaigns skipped, the others get 0 and 1.
        walls.push_back(CollectionWall{.Id = static_cast<std::int32_t>(walls.size()),
                                       .CampaignId = campaign->Id(),
                                       .WallLabel = label.empty() ? campaign->WallName() : std::move(label),
                                       .WallColor = campaign->BackgroundColor()});
    }
    return walls;
}

CollectionWallViewData PuzzleCollectionPages::DrawWall(PuzzleAdventureCollectionFeature& collection,
                                                       const CollectionWall& wall,
                                                       const std::shared_ptr<const Funnel>& funnel) {
    CollectionWallViewData view;
    view.Id = wall.Id;
    const auto& adventure = collection.Adventure();
    PuzzleAdventureCollectionFeature::CampaignPtr campaign;
    // Returns a view with only the page index set, so the wall shows 0 of 0 and is not paid.
    if (!adventure || !adventure->IsInitializedAndEnabled() ||
        !collection.TryGetCampaignById(wall.CampaignId, campaign)) {
        return view;
    }
    const auto& ids = campaign->CollectionCampaignIds();
    view.MaximumProgress = static_cast<std::int32_t>(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        PuzzleAdventureFeature::CampaignPtr picture;
        if (!adventure->TryGetPuzzleAdventureCampaign(ids[k], picture)) {
            // An unknown picture keeps an empty place, so that frame k still belongs to ids[k]. It
            // counts in the maximum but never as progress: with one of three unknown, the wall
            // stops at 2 of 3 and cannot be paid.
            view.WallFramesViewData.emplace_back();
            continue;
        }
        const bool completed = adventure->IsCampainCompleted(picture->Id());
        const bool current = adventure->CurrentCampaign() && adventure->CurrentCampaign()->Id() == picture->Id();
        WallFrame frame{.FrameID = static_cast<std::int32_t>(k),
                        .Locked = !completed && !current,
                        .Completed = completed,
                        .CompletedDate = picture->CompletingData(),
                        .ImageURL = picture->LocationImageUrl(),
                        .PuzzlePalette = PuzzlePaletteModel::GetPuzzlePalleteType(picture->Pieces().size()),
                        .FrameProgressData = {}};
        for (const auto& piece : picture->Pieces()) {
            frame.FrameProgressData.emplace_back(piece.ID() - 1, piece.IsRevealed());
        }
        view.CurrentProgress += completed ? 1 : 0;
        view.WallFramesViewData.push_back(std::move(frame));
    }
    // The check for completion keeps a finished wall from being paid again when it is redrawn.
    if (view.CurrentProgress == view.MaximumProgress && !collection.IsCampainCompleted(campaign->Id())) {
        view.RewardGranted = collection.TryCompleteWall(campaign->Id(), funnel);
    }
    return view;
}

PuzzleCollectionPages::PuzzleCollectionPages(std::vector<CollectionWall> walls)
    : walls_(std::move(walls)), marker_(walls_.empty() ? PageDot::Last : PageDot::First) {
    // Set once with the pages: the marker starts on the first dot whenever there is a wall.
    if (walls_.size() == 2) {
        dotsShift_ = marker_ == PageDot::First ? 50 : -50;
        // With two pages the marker moves only between First and Middle, so the Last dot is never
        // needed.
        hiddenDot_ = marker_ == PageDot::First ? PageDot::Last : PageDot::First;
    }
}

bool PuzzleCollectionPages::IsDotHidden(PageDot dot) const noexcept {
    if (walls_.size() == 1) {
        return true;
    }
    return hiddenDot_ && *hiddenDot_ == dot;
}

bool PuzzleCollectionPages::ScrollNext() {
    if (!HasNext()) {
        return false;
    }
    ++current_;
    // The marker advances by one dot and then stays on Last: pages 0, 1, 2 and 3 read First,
    // Middle, Last, Last.
    marker_ = marker_ == PageDot::First ? PageDot::Middle : PageDot::Last;
    return true;
}

bool PuzzleCollectionPages::ScrollPrevious() {
    if (!HasPrevious()) {
        return false;
    }
    --current_;
    marker_ = marker_ == PageDot::Last ? PageDot::Middle : PageDot::First;
    return true;
}

} // namespace Corvella::Tillora
