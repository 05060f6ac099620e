/*
 * Ranks loaded ads that may replace a requested unit by how far their value exceeds the weighted
 * value of that unit. The setters fill a two-level map, original name to candidate name, through
 * Entry; GetOverrides reads it and sorts the accepted candidates into the caller's buffer while it
 * walks the list. Nothing here locks, so the map must not be changed while another thread ranks.
 */
#include "ads/runtime/HighestValueBiddingProvider.h"

#include "ads/core/IAdUnit.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <cmath>

namespace Corvella::Ads {
namespace {

// The scores of one call; beyond this many candidates they go to the heap.
constexpr std::size_t InlineScores = 32;

} // namespace

// Creates whatever level is missing. The transparent comparer finds by string_view, so strings are
// built only on insertion, and the reference stays valid as map nodes do not move.
HighestValueBiddingProvider::OverrideInfo& HighestValueBiddingProvider::Entry(std::string_view adUnit,
                                                                              std::string_view withAdUnit) {
    auto original = overrides_.find(adUnit);
    if (original == overrides_.end()) {
        original = overrides_.emplace(std::string(adUnit), std::map<std::string, OverrideInfo, std::less<>>{}).first;
    }
    auto candidate = original->second.find(withAdUnit);
    if (candidate == original->second.end()) {
        candidate = original->second.emplace(std::string(withAdUnit), OverrideInfo{}).first;
    }
    return candidate->second;
}

void HighestValueBiddingProvider::SetOverrideMultiplier(std::string_view adUnit, std::string_view withAdUnit,
                                                        float multiplier) {
    OverrideInfo& entry = Entry(adUnit, withAdUnit);
    entry.Multiplier = multiplier;
    // GetOverrides prefers the function, so an old one would hide the new fixed multiplier.
    entry.MultiplierFunc = nullptr;
}

void HighestValueBiddingProvider::SetOverrideMultiplier(std::string_view adUnit, std::string_view withAdUnit,
                                                        MultiplierDelegate multiplierDelegate) {
    // Checked before Entry, so that a refused call leaves no new entry behind; a mere entry
    // already admits its format to the ranking.
    if (!multiplierDelegate) {
        throw ArgumentNullException("multiplierDelegate");
    }
    Entry(adUnit, withAdUnit).MultiplierFunc = std::move(multiplierDelegate);
}

const HighestValueBiddingProvider::OverrideInfo* HighestValueBiddingProvider::Find(std::string_view adUnit,
                                                                                   std::string_view withAdUnit) const {
    const auto original = overrides_.find(adUnit);
    if (original == overrides_.end()) {
        return nullptr;
    }
    const auto candidate = original->second.find(withAdUnit);
    return candidate == original->second.end() ? nullptr : &candidate->second;
}

std::size_t
HighestValueBiddingProvider::GetOverrides(const std::shared_ptr<IAdUnitInfo>& originalAd,
                                          const std::vector<std::shared_ptr<IAdUnit>>& ads,
                                          std::span<const std::shared_ptr<IAdUnit>*> overrideResults) const {
    if (!originalAd) {
        throw ArgumentNullException("originalAd");
    }
    if (ads.empty()) {
        return 0;
    }
    // An original without entries gets no overrides, not even from units of its own format.
    const auto entries = overrides_.find(originalAd->AdUnitName());
    if (entries == overrides_.end()) {
        return 0;
    }
    const double base = originalAd->Value();
    if (!std::isfinite(base)) {
        return 0;
    }
    std::array<double, InlineScores> inlineScores{};
    std::vector<double> heapScores;
    // The scores run parallel to overrideResults, and at most one is written per ad.
    if (ads.size() > InlineScores) {
        heapScores.resize(ads.size());
    }
    const std::span<double> scores =
        heapScores.empty() ? std::span<double>(inlineScores) : std::span<double>(heapScores);
    std::size_t count = 0;
    const std::string_view originalName = originalAd->AdUnitName();
    std::string_view lastName;
    bool lastSame = false;
    const OverrideInfo* lastEntry = nullptr;
    for (const std::shared_ptr<IAdUnit>& candidate : ads) {
        // The bound keeps the writes inside the caller's buffer. Candidates met once it is full
        // are not ranked, hence the demand for a buffer as long as the list.
        if (!candidate || count >= overrideResults.size()) {
            continue;
        }
        // The format first: the value of a format that takes no part is not asked. The units of a format follow
        // one another, so the answer for the previous candidate's format is kept.
        const std::string_view name = candidate->AdUnitName();
        if (name != lastName) {
            lastName = name;
            lastSame = name == originalName;
            lastEntry = nullptr;
            if (!lastSame) {
                const auto found = entries->second.find(name);
                lastEntry = found == entries->second.end() ? nullptr : &found->second;
            }
        }
        if (!lastSame && !lastEntry) {
            continue;
        }
        // Units of the original's own format are weighted 1, even if the map holds an entry for
        // that pair.
        const OverrideInfo* entry = lastSame ? nullptr : lastEntry;
        const double value = candidate->Value();
        if (!std::isfinite(value) || value <= 0) {
            continue;
        }
        const double multiplier = !entry                  ? 1.0
                                  : entry->MultiplierFunc ? entry->MultiplierFunc(*originalAd, *candidate)
                                                          : entry->Multiplier;
        // Written as a negation so that a NaN from the function is refused too.
        if (!(multiplier > 0)) {
            continue;
        }
        // With a base of 2 and a multiplier of 1.5, a value of 4 scores 1 and a value of 2 scores
        // -1. A negative score is still listed, just further back.
        const double score = value - base * multiplier;
        // A base of 0 times an infinite multiplier gives NaN, which would break the ordering
        // below.
        if (std::isnan(score)) {
            continue;
        }
        // Best first; an equal score stays behind the candidates before it.
        std::size_t at = count;
        // Insertion sort: with scores 3, 1 and a new 2, the 1 moves to index 2 and the 2 lands at
        // index 1.
        while (at > 0 && scores[at - 1] < score) {
            scores[at] = scores[at - 1];
            overrideResults[at] = overrideResults[at - 1];
            --at;
        }
        scores[at] = score;
        // Points into the caller's list, so the result holds only while that list is unchanged.
        overrideResults[at] = &candidate;
        ++count;
    }
    return count;
}

} // namespace Corvella::Ads
