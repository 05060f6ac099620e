// The adventure's picture apart from its views: the palette a piece count chooses, the covers in reverse layout
// order, the row of offered pieces with its refill, and an offered piece's video state.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureBoard.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Piece 3 asks for two videos and piece 2 pays 20 coins; the others have neither. Prices are set
// at a balance of 2, so 0.5 x 2 gives 1, inside the range 1 to 3.
std::vector<PuzzleAdventurePiece> BoardPieces(std::int32_t count, std::vector<std::int32_t> revealed = {}) {
    std::vector<PuzzleAdventurePiece> pieces;
    for (std::int32_t id = 1; id <= count; ++id) {
        pieces.emplace_back(AdventurePiece(id, 1, 3, id == 3 ? 2 : 0, id == 2 ? 20 : 0));
        pieces.back().UpdatePrice(2);
        if (std::find(revealed.begin(), revealed.end(), id) != revealed.end()) {
            pieces.back().SetRevealed(true);
        }
    }
    return pieces;
}

TEST(PuzzleAdventureBoard, ThePieceCountChoosesThePalette) {
    // Counts without a grid of their own, here 4 and 0, fall back to the 2x3 palette.
    const std::pair<std::size_t, PuzzlePalleteType> cases[] = {
        {6, PuzzlePalleteType::Grid2x3},  {9, PuzzlePalleteType::Grid3x3}, {16, PuzzlePalleteType::Grid4x4},
        {20, PuzzlePalleteType::Grid4x5}, {4, PuzzlePalleteType::Grid2x3}, {0, PuzzlePalleteType::Grid2x3},
    };
    for (const auto& [count, type] : cases) {
        EXPECT_EQ(PuzzlePaletteModel::GetPuzzlePalleteType(count), type) << count;
    }
}

TEST(PuzzleAdventureBoard, ARevealedPieceHidesItsCoverCountedFromTheEndOfTheLayout) {
    PuzzlePaletteModel palette(PuzzlePalleteType::Grid2x3);
    // The second pass initializes the same palette again, which must replace the earlier pieces
    // and not add to them.
    for (int setUp = 0; setUp < 2; ++setUp) {
        SCOPED_TRACE(setUp);
        palette.Initialize(BoardPieces(6, {3}));
        for (std::int32_t position = 0; position < 6; ++position) {
            // Positions count from 0 and ids from 1, so revealed piece 3 sits at position 2.
            EXPECT_EQ(palette.IsCoverShown(position), position != 2) << position;
        }
        // With six covers, position 2 maps to 6 - 1 - 2 = 3.
        EXPECT_EQ(palette.LayoutIndexOf(2), 3) << "the third cover from the end of the layout";
        PuzzleOfferedRow row;
        row.Fill(palette);
        // The row takes the first three covered pieces in order and skips the revealed piece 3.
        EXPECT_EQ(row.OfferedIds(), (std::vector<std::int32_t>{1, 2, 4}));
    }
    PieceData data;
    // Valid positions are 0 to 5; these two lie just outside, and a failed lookup leaves -1 as the
    // bottom piece.
    for (const std::int32_t id : {-1, 6}) {
        EXPECT_FALSE(palette.TryGetPieceDataById(id, data)) << id;
        EXPECT_EQ(data.BottomPieceID, -1);
    }
    // Position 1 is piece 2, the one with the coin reward.
    ASSERT_TRUE(palette.TryGetPieceDataById(1, data));
    EXPECT_TRUE(data.PieceReward);
    EXPECT_EQ(data.Price, 1);
}

TEST(PuzzleAdventureBoard, AnOpenedSlotTakesTheNextUnofferedPieceUntilNoneIsLeft) {
    PuzzlePaletteModel palette(PuzzlePalleteType::Grid2x3);
    palette.Initialize(BoardPieces(6, {3}));
    PuzzleOfferedRow row;
    row.Fill(palette);
    // Looks the slot up while the piece is still offered, then marks its cover dead before the
    // refill, so the opened piece cannot be chosen again. The result tells whether a covered piece
    // remains.
    const auto open = [&](std::int32_t id) {
        const auto slot = row.SlotOf(id - 1);
        EXPECT_TRUE(slot.has_value()) << id;
        palette.SetPieceAlive(id - 1, false);
        return row.SwitchAvailablePiece(*slot, palette);
    };
    EXPECT_TRUE(open(2));
    // Piece 5 takes the middle slot where 2 was, since 3 is revealed and 4 is already offered; the
    // other slots keep their places.
    EXPECT_EQ(row.OfferedIds(), (std::vector<std::int32_t>{1, 5, 4}));
    EXPECT_FALSE(palette.IsCoverShown(1));
    EXPECT_TRUE(open(1));
    EXPECT_EQ(row.OfferedIds(), (std::vector<std::int32_t>{6, 5, 4}));
    EXPECT_TRUE(open(6));
    EXPECT_EQ(row.OfferedIds(), (std::vector<std::int32_t>{5, 4})) << "the freed slot is emptied";
    EXPECT_TRUE(open(4));
    EXPECT_FALSE(open(5)) << "the last piece leaves nothing alive";
    EXPECT_TRUE(row.OfferedIds().empty());
}

TEST(PuzzleAdventureBoard, TheVideoButtonAndItsLabel) {
    struct Case {
        const char* name;
        IntProgress progress;
        bool ready;
        std::int32_t left;
        bool shown;
        const char* label;
    };
    // The cap must leave more videos than the target: for a target of 5, five left hide the button
    // and six show it. The label is worked out even when the button is hidden. A reached target
    // reads as free although no video is ready, so that check comes before the loading label,
    // while the icon follows readiness alone.
    const Case cases[] = {
        {"target 5, 4 left", {0, 5}, true, 4, false, "0/5"}, {"target 5, 5 left", {0, 5}, true, 5, false, "0/5"},
        {"target 5, 6 left", {0, 5}, true, 6, true, "0/5"},  {"one of two watched", {1, 2}, true, 10, true, "1/2"},
        {"target reached", {2, 2}, false, 10, true, "FREE"}, {"no video ready", {0, 2}, false, 10, true, "Loading..."},
        {"no target", {0, 0}, true, 10, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PieceData data;
        data.RvProgress = c.progress;
        const auto state = PuzzleVideoState::Of(data, c.ready, c.left, "FREE", "Loading...");
        EXPECT_EQ(state.ButtonShown, c.shown);
        EXPECT_EQ(state.Label, c.label);
        EXPECT_EQ(state.VideoIcon, c.ready);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
