/*
 * Merges two older forms of the tile save, profile fields and text variables, into one
 * TileFeatureState. Read fetches the three variables, gives up when neither form holds anything,
 * then joins the owned ids before it checks the selected one against them. ParseIds reads all
 * three texts.
 */
#include "store/tiles/TileLegacySave.h"

#include <algorithm>
#include <charconv>

namespace Corvella::Tillora {

namespace {

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

std::vector<std::int32_t> TileLegacySave::ParseIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // `<=` lets the piece after the last comma be read too, even when empty. Without a further
    // comma `end` is the text's size, so `start` passes it and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::int32_t id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, error] = std::from_chars(first, last, id);
        // The whole piece must be a number in range: "1,x,4,1, 7" gives 1 and 4, since from_chars
        // does not skip the blank before 7.
        if (error == std::errc() && ptr == last && first != last && !Holds(ids, id)) {
            ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

std::optional<TileFeatureState> TileLegacySave::Read(const std::vector<std::int32_t>& profileTiles,
                                                     std::int32_t profileLastSeen, std::int32_t profileCurrentTile,
                                                     const Variable& variable) {
    std::string available;
    std::string seen;
    std::string selected;
    const bool hasAvailable = variable && variable(AvailableTilesKey, available);
    const bool hasSeen = variable && variable(SeenTilesKey, seen);
    const bool hasSelected = variable && variable(SelectedTileKey, selected);
    // A variable that exists counts as a save even when its text is empty.
    if (profileTiles.empty() && profileLastSeen == 0 && profileCurrentTile == 0 && !hasAvailable && !hasSeen &&
        !hasSelected) {
        return std::nullopt;
    }
    std::vector<std::int32_t> owned;
    for (const std::int32_t id : profileTiles) {
        if (!Holds(owned, id)) {
            owned.push_back(id);
        }
    }
    if (hasAvailable) {
        for (const std::int32_t id : ParseIds(available)) {
            if (!Holds(owned, id)) {
                owned.push_back(id);
            }
        }
    }
    std::int32_t current = profileCurrentTile;
    if (hasSelected) {
        const std::vector<std::int32_t> chosen = ParseIds(selected);
        // Style 0 is every player's.
        if (chosen.size() == 1 && (chosen.front() == 0 || Holds(owned, chosen.front()))) {
            current = chosen.front();
        }
    }
    // The number of distinct ids, not their values: "5,9,9" gives 2.
    const std::int32_t lastSeen = hasSeen ? static_cast<std::int32_t>(ParseIds(seen).size()) : profileLastSeen;
    return TileFeatureState::FromLegacy(owned, lastSeen, current);
}

} // namespace Corvella::Tillora
