#pragma once

// One remotely configured price list: its default options, the override options that stand in for a default
// for the time of their sale window, and the sorted list that queries walk. The sorted list and the sets of
// segments that have options are refreshed at most once per second of real time (the first use always
// refreshes), so a window that opens or closes is seen at the first refresh after it.

#include "store/pages/PaymentPageOption.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"

#include "framework/app/IConfiguration.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class Player2;

// A record of a list of the data set: lists that keep a null element as none skip it; lists of plain records
// hold every element (the reader turns null into a record of defaults).
template <typename T> constexpr bool RecordPresent(const T&) noexcept {
    return true;
}
template <typename T> constexpr bool RecordPresent(const std::optional<T>& record) noexcept {
    return record.has_value();
}
template <typename T> constexpr const T& RecordOf(const T& record) noexcept {
    return record;
}
template <typename T> constexpr const T& RecordOf(const std::optional<T>& record) noexcept {
    return *record;
}

class PaymentPage {
public:
    using OptionPtr = std::shared_ptr<PaymentPageOption>;

    // Builds the page and its options from the record. Duplicate option ids, overrides whose group names no
    // option and options whose bundle overflows are skipped with a warning.
    PaymentPage(std::shared_ptr<const IConfiguration> gameConfig, std::shared_ptr<const Player2> player,
                std::shared_ptr<IClock> clock, std::shared_ptr<Logging::ILogger> logger, const PaymentPageDto& dto);
    PaymentPage(const PaymentPage&) = delete;
    PaymentPage& operator=(const PaymentPage&) = delete;

    std::int32_t Id() const noexcept { return id_; }
    PaymentPageTypes Type() const noexcept { return type_; }
    std::int32_t Segment() const noexcept { return segment_; }
    const std::optional<std::string>& Name() const noexcept { return name_; }
    const std::optional<std::string>& DynamicText0() const noexcept { return dynamicText0_; }
    const std::optional<std::string>& DynamicText1() const noexcept { return dynamicText1_; }
    const std::optional<std::string>& DynamicText2() const noexcept { return dynamicText2_; }

    // The header path with the player's language; none without a header.
    std::optional<std::string> HeaderImageUrl();
    // Any option, default or override, by id.
    bool TryGetOption(std::int32_t ppoId, OptionPtr& ppo) const;
    // Of the group's overrides, the first (configuration order) whose sale window is open now; otherwise the
    // option whose id is the group id. Segments play no part.
    bool TryGetOptionByGroup(std::int32_t ppoGroupId, OptionPtr& ppo);
    // Of the player's segments (highest priority first), the first that has an open override, else the first
    // that has an option; 0 and false when none has.
    bool TryGetFirstMatchingSegment(const Segments::ISegmentQuery& query, std::int32_t& segment);

    // Every option, overrides included, defaults first, each in configuration order.
    std::size_t Count() const noexcept { return options_.size(); }
    auto begin() const noexcept { return options_.cbegin(); }
    auto end() const noexcept { return options_.cend(); }

    // The list queries walk: open overrides and the non-sale options, sale options first, then by ordinal
    // (configuration order among equals). Brought up to date when due.
    const std::vector<OptionPtr>& SortedOptions();
    // Refreshes the sorted list and the segment sets when more than a second of real time has passed.
    void UpdateStateIfNeeded();
    // The one set of group ids that query enumerations of this page share (emptied by each new one).
    std::vector<std::int32_t>& QueryGroupSet() noexcept { return queryGroups_; }

    // "PaymentPage(id=<id>, type=<type>, name=<name>, options=<count>)".
    std::string ToString() const;

private:
    void AddOption(OptionPtr option);
    // The option of the record; null (with a warning) when its bundle overflows.
    OptionPtr TryMakeOption(const PaymentPageOptionDto& record);

    std::shared_ptr<const IConfiguration> gameConfig_;
    std::shared_ptr<const Player2> player_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<Logging::ILogger> logger_;

    std::int32_t id_ = 0;
    std::optional<std::string> name_;
    std::int32_t segment_ = 0;
    PaymentPageTypes type_ = PaymentPageTypes::Store;
    std::optional<std::string> headerTemplate_;
    std::optional<std::string> dynamicText0_;
    std::optional<std::string> dynamicText1_;
    std::optional<std::string> dynamicText2_;

    std::vector<OptionPtr> options_;
    std::unordered_map<std::int32_t, std::size_t> optionIndex_;
    std::unordered_map<std::int32_t, std::vector<OptionPtr>> overrides_;
    std::vector<std::int32_t> optionSegments_;
    std::vector<std::int32_t> overrideSegments_;
    std::vector<OptionPtr> sortedOptions_;
    std::optional<MonotonicTime> lastUpdate_;
    std::vector<std::int32_t> queryGroups_;
};

} // namespace Corvella::Tillora
