/*
 * Keeps the picture's state as plain data: Initialize turns campaign pieces into covers and
 * records, the offered row copies up to three live records, and PuzzleVideoState derives a button
 * and label from one record. The row holds copies, so a change made in the palette reaches it only
 * through Update, SwitchAvailablePiece or Fill. When a piece is opened, the palette is changed
 * first and the row second.
 */
#include "events/adventure/PuzzleAdventureBoard.h"

#include <algorithm>

namespace Corvella::Tillora {

// A count of 6 takes the default branch like any unlisted one. Twelve pieces would also get the
// 2x3 grid, and Initialize would then use just the first six.
PuzzlePalleteType PuzzlePaletteModel::GetPuzzlePalleteType(std::size_t piecesCount) noexcept {
    switch (piecesCount) {
    case 9:
        return PuzzlePalleteType::Grid3x3;
    case 16:
        return PuzzlePalleteType::Grid4x4;
    case 20:
        return PuzzlePalleteType::Grid4x5;
    default:
        return PuzzlePalleteType::Grid2x3;
    }
}

// None gives no covers, and on such a palette every lookup by id or position fails.
std::int32_t PuzzlePaletteModel::CoverCount(PuzzlePalleteType type) noexcept {
    switch (type) {
    case PuzzlePalleteType::Grid2x3:
        return 6;
    case PuzzlePalleteType::Grid3x3:
        return 9;
    case PuzzlePalleteType::Grid4x4:
        return 16;
    case PuzzlePalleteType::Grid4x5:
        return 20;
    default:
        return 0;
    }
}

PuzzlePaletteModel::PuzzlePaletteModel(PuzzlePalleteType type)
    : type_(type), covers_(static_cast<std::size_t>(CoverCount(type))) {}

// Two indexes are in play: i is the place in the piece list, id is the piece's ID − 1. PieceID and
// OrderID go to cover i, but the shown flag goes to cover id. If the first piece listed has ID 3,
// cover 0 gets PieceID 2 while cover 2 is shown or hidden. With IDs running 1, 2, 3 in order the
// two agree.
void PuzzlePaletteModel::Initialize(const std::vector<PuzzleAdventurePiece>& pieces) {
    data_.clear();
    for (auto& cover : covers_) {
        cover = Cover{};
    }
    const std::size_t count = std::min(pieces.size(), covers_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const PuzzleAdventurePiece& piece = pieces[i];
        const std::int32_t id = piece.ID() - 1;
        covers_[i].PieceID = id;
        covers_[i].OrderID = static_cast<std::int32_t>(i);
        // An id outside the covers still gets a record, but it toggles no cover and
        // TryGetPieceDataById refuses it.
        if (id >= 0 && static_cast<std::size_t>(id) < covers_.size()) {
            covers_[static_cast<std::size_t>(id)].Shown = !piece.IsRevealed();
        }
        data_.push_back(PieceData{.BottomPieceAlive = !piece.IsRevealed(),
                                  .PieceReward = piece.HasReward(),
                                  .RvProgress = piece.RvProgress(),
                                  .BottomPieceID = id,
                                  .PuzzlePieceID = static_cast<std::int32_t>(i),
                                  .Price = piece.Price()});
    }
}

// The pointer leads into data_ and is good until the next Initialize. Of duplicate ids, the first
// record is found.
PieceData* PuzzlePaletteModel::Find(std::int32_t pieceId) {
    const auto found =
        std::find_if(data_.begin(), data_.end(), [pieceId](const PieceData& d) { return d.BottomPieceID == pieceId; });
    return found == data_.end() ? nullptr : &*found;
}

bool PuzzlePaletteModel::TryGetPieceDataById(std::int32_t id, PieceData& data) const {
    data = PieceData{};
    if (id < 0 || id >= PiecesAmount()) {
        return false;
    }
    const PieceData* found = const_cast<PuzzlePaletteModel*>(this)->Find(id);
    if (found == nullptr) {
        return false;
    }
    data = *found;
    return true;
}

bool PuzzlePaletteModel::IsCoverShown(std::int32_t position) const {
    return position >= 0 && position < PiecesAmount() && covers_[static_cast<std::size_t>(position)].Shown;
}

std::int32_t PuzzlePaletteModel::CoverPieceID(std::int32_t position) const {
    return position >= 0 && position < PiecesAmount() ? covers_[static_cast<std::size_t>(position)].PieceID : -1;
}

std::int32_t PuzzlePaletteModel::CoverOrderID(std::int32_t position) const {
    return position >= 0 && position < PiecesAmount() ? covers_[static_cast<std::size_t>(position)].OrderID : 0;
}

// Looks the piece up through covers_ because cover i and record i were filled together, so the
// match at i also finds the record. Covers without a record hold PieceID -1, so a call with -1 can
// match them; the bounds checks keep the indexing in range then.
void PuzzlePaletteModel::SetPieceAlive(std::int32_t pieceId, bool alive) {
    for (std::size_t i = 0; i < covers_.size(); ++i) {
        if (covers_[i].PieceID != pieceId) {
            continue;
        }
        if (pieceId >= 0 && pieceId < PiecesAmount()) {
            covers_[static_cast<std::size_t>(pieceId)].Shown = alive;
        }
        if (i < data_.size()) {
            data_[i].BottomPieceAlive = alive;
        }
    }
}

void PuzzlePaletteModel::SetPieceRvProgress(std::int32_t pieceId, const IntProgress& progress) {
    if (PieceData* data = Find(pieceId)) {
        data->RvProgress = progress;
    }
}

void PuzzleOfferedRow::Fill(const PuzzlePaletteModel& palette) {
    std::size_t next = 0;
    for (const PieceData& data : palette.PiecesData()) {
        if (next == Slots) {
            break;
        }
        if (data.BottomPieceAlive) {
            slots_[next++] = data;
        }
    }
}

// The piece just opened must already be marked not alive in the palette: this slot is left out of
// the shownElsewhere test, so a piece still alive could come straight back. With pieces 0, 1 and 2
// offered and 1 opened, slot 1 takes piece 3 if that is the next one alive.
bool PuzzleOfferedRow::SwitchAvailablePiece(std::size_t slot, const PuzzlePaletteModel& palette) {
    const auto shownElsewhere = [&](std::int32_t id) {
        for (std::size_t other = 0; other < Slots; ++other) {
            if (other != slot && slots_[other] && slots_[other]->BottomPieceID == id) {
                return true;
            }
        }
        return false;
    };
    // at() throws for a slot of 3 or more, before the unchecked indexing below.
    slots_.at(slot).reset();
    for (const PieceData& data : palette.PiecesData()) {
        if (data.BottomPieceAlive && !shownElsewhere(data.BottomPieceID)) {
            slots_[slot] = data;
            break;
        }
    }
    // Asks about the whole palette, not this slot: with two pieces left, both in other slots, this
    // slot ends empty and the result is still true.
    const auto& all = palette.PiecesData();
    return std::any_of(all.begin(), all.end(), [](const PieceData& d) { return d.BottomPieceAlive; });
}

// Replaces the whole record, not just its progress; a piece that is not offered is ignored.
void PuzzleOfferedRow::Update(const PieceData& data) {
    if (const auto slot = SlotOf(data.BottomPieceID)) {
        slots_[*slot] = data;
    }
}

std::optional<std::size_t> PuzzleOfferedRow::SlotOf(std::int32_t pieceId) const {
    for (std::size_t i = 0; i < Slots; ++i) {
        if (slots_[i] && slots_[i]->BottomPieceID == pieceId) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::int32_t> PuzzleOfferedRow::OfferedIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& slot : slots_) {
        if (slot) {
            ids.push_back(slot->BottomPieceID + 1);
        }
    }
    return ids;
}

PuzzleVideoState PuzzleVideoState::Of(const PieceData& data, bool videoReady, std::int32_t videosLeftUntilCap,
                                      const std::string& freeText, const std::string& loadingText) {
    PuzzleVideoState state;
    const std::int32_t target = data.RvProgress.MaxValue();
    // The comparison is strict: with a target of 3, three videos left hide the button and four
    // show it.
    state.ButtonShown = target >= 1 && videosLeftUntilCap > target;
    state.VideoIcon = videoReady;
    if (target > 0) {
        // A reached target wins over video readiness, so 3 of 3 reads as free even with no video
        // loaded. The label is set whether or not the button shows, and stays empty for a target
        // of 0.
        if (data.RvProgress.Value() >= target) {
            state.Label = freeText;
        } else if (videoReady) {
            state.Label = std::to_string(data.RvProgress.Value()) + "/" + std::to_string(target);
        } else {
            state.Label = loadingText;
        }
    }
    return state;
}

} // namespace Corvella::Tillora
