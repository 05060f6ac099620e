/*
 * Builds a campaign and its pieces from their records, then applies what changes during play:
 * saved states, watched videos and prices that follow the shovel balance. Absent record fields
 * become neutral values that the later checks rely on, such as an empty location name for "not
 * set". Prices are computed only when UpdatePuzzleCosts is called, so a new balance has no effect
 * until then.
 */
#include "events/adventure/PuzzleAdventureCampaign.h"

#include "events/adventure/PuzzleAdventureRecords.h"
#include "events/adventure/PuzzleAdventureStates.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

using PuzzleAdventureRecords::DateOr;
using PuzzleAdventureRecords::ReadOnlyBundle;

PuzzleAdventurePiece::PuzzleAdventurePiece(const PuzzleAdventurePieceDto& record)
    : id_(record.id), share_(record.bpp), minimum_(record.minP), maximum_(record.maxP), videoTarget_(record.ap),
      rvProgress_(0, record.ap), reward_(ReadOnlyBundle(record.r)) {}

std::int32_t PuzzleAdventurePiece::PriceFor(float share, std::int32_t minimum, std::int32_t maximum,
                                            std::int64_t balance) {
    const float product = share * static_cast<float>(balance);
    // nearbyint rounds half to even in the default rounding mode.
    const float rounded = std::nearbyint(product);
    std::int64_t value = 0;
    if (std::isfinite(rounded)) {
        // The upper bound is the largest float below 2^31; INT32_MAX itself would round up to 2^31
        // as a float. A product that is not finite skips this and counts as 0.
        value = static_cast<std::int64_t>(std::clamp(rounded, -2147483648.0f, 2147483520.0f));
    }
    // The minimum is the last word: with a minimum above the maximum every price is the minimum.
    return static_cast<std::int32_t>(std::max<std::int64_t>(minimum, std::min<std::int64_t>(value, maximum)));
}

void PuzzleAdventurePiece::UpdatePrice(std::int64_t shovelBalance) {
    price_ = PriceFor(share_, minimum_, maximum_, shovelBalance);
}

bool PuzzleAdventurePiece::UpdateRvWatched() {
    // Stops at INT32_MAX, since adding one more would overflow.
    const std::int32_t watched = rvProgress_.Value() < INT32_MAX ? rvProgress_.Value() + 1 : INT32_MAX;
    rvProgress_ = IntProgress(watched, videoTarget_);
    return rvProgress_.Normalized() >= 1.0f;
}

// Only the count comes from the saved state, with a negative one read as 0. The target stays the
// campaign's own, so an old count is measured against the current target.
void PuzzleAdventurePiece::SetState(const PuzzleAdventurePieceState& state) {
    revealed_ = state.r;
    rvProgress_ = IntProgress(std::max(0, state.rv), videoTarget_);
}

// A missing start or end leaves that side of the period open.
PuzzleAdventureCampaign::PuzzleAdventureCampaign(const PuzzleAdventureCampaignDto& record)
    : id_(record.id), name_(record.Name()), segments_(record.s.value_or(std::vector<std::int32_t>{})), gate_(record.sg),
      start_(DateOr(record.StartTime(), UtcTime::min())), end_(DateOr(record.EndTime(), UtcTime::max())),
      previousLocation_(record.pln.value_or("")), nextLocation_(record.nln.value_or("")),
      farmName_(record.efid.value_or("")), endOfContent_(record.eofc), imageUrl_(record.il.value_or("")),
      piecesCount_(record.tem), reward_(ReadOnlyBundle(record.r)) {
    if (record.ps) {
        pieces_.reserve(record.ps->size());
        for (const auto& piece : *record.ps) {
            pieces_.emplace_back(piece);
        }
    }
}

bool PuzzleAdventureCampaign::IsPaletteSize(std::size_t pieces) noexcept {
    return pieces == 6 || pieces == 9 || pieces == 16 || pieces == 20;
}

// IDs must run 1 to n in list order, so that a saved state's index, a cover position and ID − 1
// all mean the same piece. IDs 1, 2, 4 fail at index 2, where 3 is expected.
bool PuzzleAdventureCampaign::IsPlayable() const noexcept {
    if (!IsPaletteSize(pieces_.size())) {
        return false;
    }
    for (std::size_t index = 0; index < pieces_.size(); ++index) {
        if (pieces_[index].ID() != static_cast<std::int32_t>(index) + 1) {
            return false;
        }
    }
    return true;
}

bool PuzzleAdventureCampaign::IsEnabledAfterLocation() const noexcept {
    return !farmName_.empty() && !previousLocation_.empty() && !nextLocation_.empty();
}

// Takes the piece's ID, not the zero-based index that RestorePiecesStates uses. The pointer leads
// into pieces_, so it must not outlive the campaign.
PuzzleAdventurePiece* PuzzleAdventureCampaign::TryGetPieceById(std::int32_t id) noexcept {
    const auto found = std::find_if(pieces_.begin(), pieces_.end(), [id](const auto& p) { return p.ID() == id; });
    return found == pieces_.end() ? nullptr : &*found;
}

const PuzzleAdventurePiece* PuzzleAdventureCampaign::TryGetPieceById(std::int32_t id) const noexcept {
    return const_cast<PuzzleAdventureCampaign*>(this)->TryGetPieceById(id);
}

void PuzzleAdventureCampaign::UpdatePuzzleCosts(std::int64_t shovelBalance) {
    for (auto& piece : pieces_) {
        piece.UpdatePrice(shovelBalance);
    }
}

// An index outside the list is skipped, a piece without a state keeps what it had, and of two
// states for one index the later wins.
void PuzzleAdventureCampaign::RestorePiecesStates(std::span<const PuzzleAdventurePieceState> states) {
    for (const auto& state : states) {
        if (state.i >= 0 && static_cast<std::size_t>(state.i) < pieces_.size()) {
            pieces_[static_cast<std::size_t>(state.i)].SetState(state);
        }
    }
}

std::int32_t PuzzleAdventureCampaign::RevealedPiecesCount() const noexcept {
    return static_cast<std::int32_t>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const auto& p) { return p.IsRevealed(); }));
}

} // namespace Corvella::Tillora
