#pragma once

// What the puzzle collection shows, apart from its views: the walls that qualify (a wall naming the current
// adventure campaign or a completed one), the page marker over three dots as the pages turn, and the drawn wall's
// frames. Drawing a wall whose pictures are all finished pays its reward the first time (the collection feature's
// TryCompleteWall: reward and completion in one change).

#include "events/adventure/PuzzleAdventureBoard.h"
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"

#include "platform/engine/Color.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

struct CollectionWall {
    // The page index.
    std::int32_t Id = 0;
    std::int32_t CampaignId = 0;
    std::string WallLabel;
    Engine::Color WallColor;
};

struct WallFrame {
    std::int32_t FrameID = 0;
    bool Locked = false;
    bool Completed = false;
    UtcTime CompletedDate = UtcTime::min();
    std::string ImageURL;
    PuzzlePalleteType PuzzlePalette = PuzzlePalleteType::None;
    // Piece ID − 1 → revealed, in the campaign's piece order.
    std::vector<std::pair<std::int32_t, bool>> FrameProgressData;

    // The continue label: neither completed nor locked, with a piece revealed.
    bool ShowsContinue() const;
};

struct CollectionWallViewData {
    std::int32_t Id = 0;
    std::int32_t CurrentProgress = 0;
    std::int32_t MaximumProgress = 0;
    // Empty where the adventure knows no campaign of that id.
    std::vector<std::optional<WallFrame>> WallFramesViewData;
    // The wall was paid at this drawing.
    bool RewardGranted = false;
};

enum class PageDot : std::int32_t { First = 0, Middle = 1, Last = 2 };

class PuzzleCollectionPages {
public:
    using Localize = std::function<std::string(const std::string& key)>;

    // The qualifying walls in the collection's order; none while either feature is off.
    static std::vector<CollectionWall> QualifyingWalls(const PuzzleAdventureCollectionFeature& collection,
                                                       const Localize& localize);
    // The frames of a wall; a finished wall not yet completed is paid here.
    static CollectionWallViewData DrawWall(PuzzleAdventureCollectionFeature& collection, const CollectionWall& wall,
                                           const std::shared_ptr<const Funnel>& funnel);

    explicit PuzzleCollectionPages(std::vector<CollectionWall> walls);

    const std::vector<CollectionWall>& Walls() const noexcept { return walls_; }
    std::int32_t CurrentWall() const noexcept { return current_; }
    PageDot Marker() const noexcept { return marker_; }
    bool HasNext() const noexcept { return current_ + 1 < static_cast<std::int32_t>(walls_.size()); }
    bool HasPrevious() const noexcept { return current_ > 0; }
    // The dots and the marker show unless there is exactly one wall.
    bool ShowsDots() const noexcept { return walls_.size() != 1; }
    // With two walls the dots move by +50 (marker on the first dot, the third dot hidden) or −50 (the first hidden).
    std::int32_t DotsShift() const noexcept { return dotsShift_; }
    bool IsDotHidden(PageDot dot) const noexcept;
    bool ScrollNext();
    bool ScrollPrevious();

private:
    std::vector<CollectionWall> walls_;
    std::int32_t current_ = 0;
    PageDot marker_ = PageDot::First;
    std::int32_t dotsShift_ = 0;
    std::optional<PageDot> hiddenDot_;
};

} // namespace Corvella::Tillora
