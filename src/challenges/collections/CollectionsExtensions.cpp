/*
 * Reads pause times and a replacement SKU out of configuration text, answers small questions about
 * a campaign from its current data and warms the image cache for a collection. Both parsers go
 * through Number, which takes a part only when all of it is a number; a bad part voids the whole
 * pause list, while a bad fallback text leads to Coins. The pause functions read a flat list of
 * times in pairs. Nothing is kept between calls.
 */
#include "challenges/collections/CollectionsExtensions.h"

#include "challenges/collections/CollectionEventsFeature.h"
#include "challenges/collections/CollectionsFeature.h"

#include "player/skus/SkuId.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCombinators.h"

#include <charconv>
#include <limits>
#include <string>

namespace Corvella::Tillora {

namespace {

// The result is a view into the caller's text, so that text must outlive it. Only spaces and tabs
// are removed; a line break stays and makes the number fail.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename T> std::optional<T> Number(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the x. A
    // value too large for T, such as 70000 for a 16-bit id, comes back as an error and not as a
    // wrapped number.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::vector<UtcTime>> CollectionsCampaignExtensions::ParsePauseIntervals(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<UtcTime> intervals;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const auto seconds =
            Number<std::int64_t>(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        // One bad part rejects the whole list. Skipping it would shift the later times by one
        // place and turn pause ends into starts. A trailing comma counts as a bad part, since
        // "100,200," leaves an empty third one.
        if (!seconds) {
            return std::nullopt;
        }
        const auto time = DateTimeUtility::FromUnixTimestamp(*seconds);
        if (!time) {
            return std::nullopt;
        }
        intervals.push_back(*time);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return intervals;
}

bool CollectionsCampaignExtensions::IsPaused(const std::vector<UtcTime>& intervals, UtcTime now) {
    // Written as at + 1 < size so that an empty list ends the loop at once; size() - 1 would wrap
    // around. With 100,200,300,400 the time 200 is paused and 250 is not.
    for (std::size_t at = 0; at + 1 < intervals.size(); at += 2) {
        if (intervals[at] <= now && now <= intervals[at + 1]) {
            return true;
        }
    }
    return false;
}

std::optional<UtcTime::duration> CollectionsCampaignExtensions::TimeUntilPause(const std::vector<UtcTime>& intervals,
                                                                               UtcTime now) {
    for (std::size_t at = 0; at + 1 < intervals.size(); at += 2) {
        // Takes the first match in list order, so the list must be ascending for the answer to be
        // the nearest pause. With 100,200,300,400 at 150, the running pause is passed over and the
        // answer is 150, the way to 300.
        if (intervals[at] > now) {
            return intervals[at] - now;
        }
    }
    return std::nullopt;
}

SkuItem CollectionsCampaignExtensions::ReplacementSkuItem(std::string_view fallback, std::int32_t count) {
    const std::size_t comma = fallback.find(',');
    // Exactly one comma is required. "5,3" with a count of 4 gives SKU 5 with amount 12, while
    // "5,3,1" or "5" falls through to Coins with 200.
    if (comma != std::string_view::npos && fallback.find(',', comma + 1) == std::string_view::npos) {
        const auto sku = Number<std::uint16_t>(fallback.substr(0, comma));
        const auto amount = Number<std::int32_t>(fallback.substr(comma + 1));
        if (sku && amount) {
            // Widening the count before multiplying keeps the product of two 32-bit numbers from
            // overflowing.
            return SkuItem(*sku, static_cast<std::int64_t>(count) * *amount);
        }
    }
    return SkuItem(static_cast<std::uint16_t>(SkuId::Coins), static_cast<std::int64_t>(count) * 50);
}

bool CollectionsCampaignExtensions::IsPaused(const CollectionEventsCampaign& campaign) {
    return campaign.IsPaused();
}

UtcTime::duration CollectionsCampaignExtensions::GetTimeLeftUntilPause(const CollectionEventsCampaign& campaign) {
    if (const auto& pauses = campaign.PauseIntervals()) {
        // A list whose pauses have all started gives no time here, and the campaign's time left
        // answers instead, as it does without a list.
        if (const auto left = TimeUntilPause(*pauses, campaign.Context().TimeProvider()->Now())) {
            return *left;
        }
    }
    return campaign.TimeLeft();
}

std::int32_t CollectionsCampaignExtensions::GetItemsCountInLevel(const CollectionEventsCampaign& campaign) {
    return CollectionsExtensions::GetItemsCountInLevel(campaign);
}

bool CollectionsCampaignExtensions::GetIsLastChanceRibbonEnabled(CollectionEventsCampaign& campaign) {
    // Only the result of the lookup counts; the text read into value is dropped.
    std::string value;
    return campaign.Data().TryGetValue(CollectionEventsCampaign::LastChanceKey, value);
}

std::int32_t CollectionsCampaignExtensions::GetAvailableRewardsCount(const CollectionEventsCampaign& campaign) {
    std::int32_t count = 0;
    for (const auto& milestone : campaign.Milestones()) {
        count += milestone->CanCollectReward() ? 1 : 0;
    }
    return count;
}

std::map<std::int32_t, std::int32_t>
CollectionsCampaignExtensions::GetCollectionItemsState(const CollectionsCampaign& collection) {
    std::map<std::int32_t, std::int32_t> counts;
    for (const auto& item : collection.CollectableItems()) {
        // Ids are unique within a collection because its constructor drops repeats, so emplace
        // loses nothing. The map is ordered by id, not in the record's order, and is a snapshot
        // that later additions don't change.
        counts.emplace(item->Id(), item->CollectedCount());
    }
    return counts;
}

// The shared pointers and the token are taken by value because the coroutine may still be
// suspended after the caller's own copies are gone.
Task<bool> CollectionsCampaignExtensions::PreloadItemSpritesAsync(std::shared_ptr<CollectionsCampaign> collection,
                                                                  std::shared_ptr<Assets::IImageLoader> imageLoader,
                                                                  std::chrono::nanoseconds timeout,
                                                                  AsyncActionPriority priority,
                                                                  CancellationToken token) {
    if (!collection || !imageLoader) {
        co_return false;
    }
    std::exception_ptr failure;
    try {
        std::vector<Task<>> warms;
        for (const auto& item : collection->CollectableItems()) {
            warms.push_back(Assets::ImageLoaderExtensions::PreWarmImageAsync(
                imageLoader, Assets::ImageId("collectable_item_" + std::to_string(item->Id()), item->ImageUrl()),
                collection->Logger(), priority, timeout, token));
        }
        Task<> all = WhenAll(warms);
        co_await all;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        collection->Logger()->LogError(failure, "{MethodName} failed", "PreloadItemSpritesAsync");
        co_return false;
    }
    co_return true;
}

} // namespace Corvella::Tillora
