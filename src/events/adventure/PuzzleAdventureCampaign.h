#pragma once

// A puzzle adventure campaign: a farm location's picture cut into numbered pieces, each bought with shovels at a
// price that follows the player's shovel balance, or unlocked by rewarded videos. A campaign is playable only when
// its pieces are numbered 1..N in order and N is a picture size the popup can lay out (6, 9, 16 or 20); any other
// campaign is logged by the feature at initialization and never made current.

#include "features/config/schema/InLevelConfigs.h"
#include "features/segments/LogicGate.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/IntProgress.h"
#include "framework/common/TimeProvider.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct PuzzleAdventurePieceState;

class PuzzleAdventurePiece {
public:
    explicit PuzzleAdventurePiece(const PuzzleAdventurePieceDto& record);

    // share × balance in single precision, rounded half to even, then at most the maximum and at least the
    // minimum (a minimum above the maximum wins: every price is the minimum).
    static std::int32_t PriceFor(float share, std::int32_t minimum, std::int32_t maximum, std::int64_t balance);
    void UpdatePrice(std::int64_t shovelBalance);
    // One watched video more; true once the target is reached (a target of 0 never completes).
    bool UpdateRvWatched();
    void SetState(const PuzzleAdventurePieceState& state);

    std::int32_t ID() const noexcept { return id_; }
    std::int32_t Price() const noexcept { return price_; }
    const IntProgress& RvProgress() const noexcept { return rvProgress_; }
    std::int32_t VideoTarget() const noexcept { return videoTarget_; }
    // Read-only; never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    bool HasReward() const noexcept { return !reward_->IsEmpty(); }
    bool IsRevealed() const noexcept { return revealed_; }
    void SetRevealed(bool revealed) noexcept { revealed_ = revealed; }

private:
    std::int32_t id_;
    float share_;
    std::int32_t minimum_;
    std::int32_t maximum_;
    std::int32_t videoTarget_;
    std::int32_t price_ = 0;
    IntProgress rvProgress_;
    std::shared_ptr<const SkuBundle> reward_;
    bool revealed_ = false;
};

class PuzzleAdventureCampaign {
public:
    explicit PuzzleAdventureCampaign(const PuzzleAdventureCampaignDto& record);

    // The picture sizes the popup lays out.
    static bool IsPaletteSize(std::size_t pieces) noexcept;

    std::int32_t Id() const noexcept { return id_; }
    const std::string& Name() const noexcept { return name_; }
    std::span<const std::int32_t> Segments() const noexcept { return segments_; }
    ::Corvella::Segments::LogicGate SegmentsGate() const noexcept { return gate_; }
    UtcTime StartTime() const noexcept { return start_; }
    UtcTime EndTime() const noexcept { return end_; }
    // In its window at `now` (start inclusive, end exclusive; a missing bound is open).
    bool IsInWindow(UtcTime now) const noexcept { return now >= start_ && now < end_; }

    const std::string& PreviousLocationName() const noexcept { return previousLocation_; }
    const std::string& NextLocationName() const noexcept { return nextLocation_; }
    const std::string& FarmName() const noexcept { return farmName_; }
    bool IsEnabledOnEndOfContent() const noexcept { return endOfContent_; }
    const std::string& LocationImageUrl() const noexcept { return imageUrl_; }
    // The announced count (`tem`): analytics only; the pieces themselves are Pieces().
    std::int32_t PiecesCount() const noexcept { return piecesCount_; }
    // Read-only; never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    std::vector<PuzzleAdventurePiece>& Pieces() noexcept { return pieces_; }
    const std::vector<PuzzleAdventurePiece>& Pieces() const noexcept { return pieces_; }
    bool IsFinished() const noexcept { return finished_; }
    UtcTime CompletingData() const noexcept { return completing_; }
    void SetCompletingData(UtcTime at) noexcept { completing_ = at; }

    // Pieces numbered 1..N in order with N a palette size.
    bool IsPlayable() const noexcept;
    // Farm, previous and next location all named.
    bool IsEnabledAfterLocation() const noexcept;
    PuzzleAdventurePiece* TryGetPieceById(std::int32_t id) noexcept;
    const PuzzleAdventurePiece* TryGetPieceById(std::int32_t id) const noexcept;
    void UpdatePuzzleCosts(std::int64_t shovelBalance);
    // Entries whose index is inside the pieces set that piece; the others are skipped.
    void RestorePiecesStates(std::span<const PuzzleAdventurePieceState> states);
    std::int32_t RevealedPiecesCount() const noexcept;
    void SetCompleted(UtcTime now) noexcept {
        finished_ = true;
        completing_ = now;
    }

private:
    std::int32_t id_;
    std::string name_;
    std::vector<std::int32_t> segments_;
    ::Corvella::Segments::LogicGate gate_;
    UtcTime start_;
    UtcTime end_;
    std::string previousLocation_;
    std::string nextLocation_;
    std::string farmName_;
    bool endOfContent_;
    std::string imageUrl_;
    std::int32_t piecesCount_;
    std::shared_ptr<const SkuBundle> reward_;
    std::vector<PuzzleAdventurePiece> pieces_;
    bool finished_ = false;
    UtcTime completing_ = UtcTime::min();
};

} // namespace Corvella::Tillora
