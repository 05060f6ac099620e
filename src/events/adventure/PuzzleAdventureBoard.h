#pragma once

// What the adventure's picture shows, apart from its views: the palette of numbered covers a campaign's piece count
// chooses, one piece record per cover, the row of up to three offered pieces and the video state of an offered
// piece. The main popup and the collection's frames draw these; they hold no engine objects.
//
// Covers are used in reverse of their layout order: position 0 is the last cover of the layout, and a palette set up
// again keeps its positions. Every lookup id is a piece's ID − 1 (its BottomPieceID).

#include "events/adventure/PuzzleAdventureCampaign.h"

#include "framework/common/IntProgress.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class PuzzlePalleteType : std::int32_t { None = 0, Grid2x3 = 1, Grid3x3 = 2, Grid4x4 = 3, Grid4x5 = 4 };

struct PieceData {
    // Still unopened: its cover shows and it may be offered.
    bool BottomPieceAlive = false;
    bool PieceReward = false;
    IntProgress RvProgress;
    // The piece's ID − 1.
    std::int32_t BottomPieceID = -1;
    // Its position in the campaign's piece list.
    std::int32_t PuzzlePieceID = -1;
    std::int32_t Price = 0;
};

class PuzzlePaletteModel {
public:
    // 9 → 3x3, 16 → 4x4, 20 → 4x5, any other count → 2x3.
    static PuzzlePalleteType GetPuzzlePalleteType(std::size_t piecesCount) noexcept;
    static std::int32_t CoverCount(PuzzlePalleteType type) noexcept;

    explicit PuzzlePaletteModel(PuzzlePalleteType type);

    PuzzlePalleteType Type() const noexcept { return type_; }
    std::int32_t PiecesAmount() const noexcept { return static_cast<std::int32_t>(covers_.size()); }
    // The layout index (0 first) of a cover position.
    std::int32_t LayoutIndexOf(std::int32_t position) const noexcept { return PiecesAmount() - 1 - position; }

    // One record per cover from the campaign's pieces; covers beyond the pieces stay shown without a record.
    void Initialize(const std::vector<PuzzleAdventurePiece>& pieces);
    const std::vector<PieceData>& PiecesData() const noexcept { return data_; }
    // The record of that BottomPieceID when 0 <= id < covers; else false and an empty record.
    bool TryGetPieceDataById(std::int32_t id, PieceData& data) const;
    bool IsCoverShown(std::int32_t position) const;
    // The piece (BottomPieceID) and the order number a cover position was given by Initialize; -1 and 0 outside.
    std::int32_t CoverPieceID(std::int32_t position) const;
    std::int32_t CoverOrderID(std::int32_t position) const;
    void SetPieceAlive(std::int32_t pieceId, bool alive);
    void SetPieceRvProgress(std::int32_t pieceId, const IntProgress& progress);

private:
    struct Cover {
        std::int32_t PieceID = -1;
        std::int32_t OrderID = 0;
        bool Shown = true;
    };
    PieceData* Find(std::int32_t pieceId);

    PuzzlePalleteType type_;
    std::vector<Cover> covers_;
    std::vector<PieceData> data_;
};

// The offered pieces under the picture.
class PuzzleOfferedRow {
public:
    static constexpr std::size_t Slots = 3;

    // The alive records in list order fill the slots, at most three; slots beyond them stay empty.
    void Fill(const PuzzlePaletteModel& palette);
    // After a slot's piece was opened: the first alive record not shown by another slot takes it, or it is emptied.
    // False when no record is alive any more (the picture is complete).
    bool SwitchAvailablePiece(std::size_t slot, const PuzzlePaletteModel& palette);
    const std::optional<PieceData>& Slot(std::size_t index) const { return slots_.at(index); }
    // The slot showing the record's BottomPieceID takes the record (its new video progress).
    void Update(const PieceData& data);
    // The slot showing that BottomPieceID, or none.
    std::optional<std::size_t> SlotOf(std::int32_t pieceId) const;
    // The pieces offered, as their IDs (BottomPieceID + 1), in slot order.
    std::vector<std::int32_t> OfferedIds() const;

private:
    std::array<std::optional<PieceData>, Slots> slots_;
};

// An offered piece's video button and label.
struct PuzzleVideoState {
    bool ButtonShown = false;
    // "FREE" (the target reached), "{watched}/{target}" (a video ready), or the loading text.
    std::string Label;
    bool VideoIcon = false;

    // The button shows for a target of at least 1 while more videos are left before the cap than the target.
    static PuzzleVideoState Of(const PieceData& data, bool videoReady, std::int32_t videosLeftUntilCap,
                               const std::string& freeText, const std::string& loadingText);
};

} // namespace Corvella::Tillora
