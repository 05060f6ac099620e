/*
 * Computes the album's numbers and order from its arguments alone, with no state kept between
 * calls, so the functions can be called in any order.
 */
#include "challenges/collections/views/CollectionsAlbumLayout.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

// With a price of 10, 25 points give (10, 10), (10, 10), (5, 10), and 20 points give (10, 10),
// (10, 10), (0, 10). The rest is added even when it is 0, so the result has at least one entry.
std::vector<WildCardBarStep> CollectionsAlbumLayout::WildCardProgressSequence(IntProgress points,
                                                                              Logging::ILogger* logger) {
    std::vector<WildCardBarStep> sequence;
    const std::int32_t price = points.MaxValue();
    if (price <= 0) {
        if (logger != nullptr) {
            logger->LogWarning("The wild-card price {Price} is not positive: the bar shows {Points} points unsplit",
                               price, points.Value());
        }
        sequence.emplace_back(points.Value(), price);
        return sequence;
    }
    std::int32_t value = points.Value();
    // Negative points would turn into a huge size without the max.
    sequence.reserve(static_cast<std::size_t>(std::max(0, value / price)) + 1);
    while (value >= price) {
        sequence.emplace_back(price, price);
        value -= price;
    }
    sequence.emplace_back(value, price);
    return sequence;
}

std::vector<std::shared_ptr<CollectionsCampaign>>
CollectionsAlbumLayout::SortedByOrdinal(std::vector<std::shared_ptr<CollectionsCampaign>> collections) {
    // The nulls go first because the comparison below reads both pointers. Equal ordinals keep
    // their incoming order.
    std::erase(collections, nullptr);
    std::stable_sort(collections.begin(), collections.end(),
                     [](const auto& a, const auto& b) { return a->Ordinal() < b->Ordinal(); });
    return collections;
}

float CollectionsAlbumLayout::TileDelay(std::size_t index) {
    return FirstTileDelaySeconds + TileDelayStepSeconds * static_cast<float>(index);
}

std::int32_t CollectionsAlbumLayout::TileRows(std::size_t count) {
    // An odd count rounds up: 5 tiles take 3 rows, and 0 take none.
    return static_cast<std::int32_t>((count + 1) / 2);
}

std::string CollectionsAlbumLayout::PercentText(float fraction) {
    const double percent = std::nearbyint(static_cast<double>(fraction) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

Engine::Color CollectionsAlbumLayout::ItemColor(IntProgress progress) {
    const float normalized = progress.Normalized();
    // The colour uses the clamped value, while the alpha steps test the unclamped one: half
    // progress gives (0.5, 0.5, 0.5, 0.4).
    const float p = std::clamp(normalized, 0.0f, 1.0f);
    float a = 1.0f;
    if (normalized < 0.33f) {
        a = 0.0f;
    } else if (normalized <= 0.66f) {
        a = 0.4f;
    } else if (normalized <= 0.99f) {
        a = 0.8f;
    }
    return Engine::Color{p, p, p, a};
}

} // namespace Corvella::Tillora
