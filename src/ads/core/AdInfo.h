#pragma once

// One loaded ad as the mediation SDK reported it. Its provider, unit name and unit id are copied from the
// unit's definition; AdId is its identity (two AdInfo with the same AdId are equal whatever else differs).
// The adapter fills the rest while the ad loads; afterwards it is read-mostly. Texts that were never set read
// as empty (the currency as "USD") and print as "N/A" in ToString.
//
//   auto ad = std::make_shared<AdInfo>(&unit, "ad-1", std::nullopt, AdInfo::ExtraDataList{{"k", "v"}}, clock);
//   ad->SetRevenue(0.0125, "exact", "USD");

#include "ads/core/AdWaterfallInfo.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Ads {

class IAdUnitDefinition;

class AdInfo {
public:
    using ExtraDataEntry = std::pair<std::string, std::string>;
    using ExtraDataList = std::vector<ExtraDataEntry>;

    // ArgumentNullException "adUnit" without a definition, ArgumentException "adId" for an empty id. Without a
    // load funnel the ad gets a new 32-hexadecimal-digit one; Age counts from now on the clock (the machine's
    // without one).
    AdInfo(const IAdUnitDefinition* adUnit, std::string adId, std::optional<std::string> loadFunnel = std::nullopt,
           std::optional<ExtraDataList> extraData = std::nullopt, std::shared_ptr<const IClock> clock = nullptr);
    AdInfo(const AdInfo&) = delete;
    AdInfo& operator=(const AdInfo&) = delete;

    const std::string& AdProvider() const noexcept { return adProvider_; }
    const std::string& AdUnitName() const noexcept { return adUnitName_; }
    const std::string& AdUnitId() const noexcept { return adUnitId_; }
    const std::string& AdId() const noexcept { return adId_; }

    // The network that filled the ad.
    const std::string& AdSource() const noexcept { return TextOrEmpty(adSource_); }
    void SetAdSource(std::string value) { adSource_ = std::move(value); }
    const std::string& AdSourceInstanceId() const noexcept { return TextOrEmpty(adSourceInstanceId_); }
    void SetAdSourceInstanceId(std::string value) { adSourceInstanceId_ = std::move(value); }
    // Nothing sets it.
    const std::string& AdSourceInstanceName() const noexcept { return TextOrEmpty(std::nullopt); }
    // The SDK's own format label.
    const std::string& AdFormat() const noexcept { return TextOrEmpty(adFormat_); }
    void SetAdFormat(std::string value) { adFormat_ = std::move(value); }
    const std::optional<std::string>& CreativeId() const noexcept { return creativeId_; }
    void SetCreativeId(std::optional<std::string> value) { creativeId_ = std::move(value); }

    // The value of the ad in CurrencyCode, as reported (negative or not-a-number for an unknown value).
    double Revenue() const noexcept { return revenue_; }
    void SetRevenue(double value) noexcept { revenue_ = value; }
    const std::optional<std::string>& RevenuePrecision() const noexcept { return revenuePrecision_; }
    void SetRevenuePrecision(std::optional<std::string> value) { revenuePrecision_ = std::move(value); }
    const std::string& CurrencyCode() const noexcept;
    void SetCurrencyCode(std::string value) { currencyCode_ = std::move(value); }
    void SetRevenue(double revenue, std::optional<std::string> precision, std::string currency);

    // How long the load took.
    std::chrono::milliseconds Latency() const noexcept { return latency_; }
    void SetLatency(std::chrono::milliseconds value) noexcept { latency_ = value; }

    const std::string& LoadFunnel() const noexcept { return loadFunnel_; }
    // Time since construction on the clock's millisecond tick count.
    std::chrono::milliseconds Age() const;

    // Nothing of this system sets it.
    const std::shared_ptr<const AdWaterfallInfo>& WaterfallInfo() const noexcept { return waterfallInfo_; }

    const std::optional<ExtraDataList>& ExtraData() const noexcept { return extraData_; }
    // Replaces the value at the index and keeps its key; ArgumentOutOfRangeException "index" outside the list.
    void SetExtraDataValue(std::int32_t index, std::string value);
    // "key=value" pairs joined by ", "; none without extras. Built on first use and kept until a value changes.
    std::optional<std::string> ExtraDataStr() const;

    friend bool operator==(const AdInfo& a, const AdInfo& b) noexcept { return a.adId_ == b.adId_; }
    std::size_t Hash() const noexcept;

    std::string ToString() const;

private:
    static const std::string& TextOrEmpty(const std::optional<std::string>& text) noexcept;

    std::string adProvider_;
    std::string adUnitName_;
    std::string adUnitId_;
    std::string adId_;
    std::optional<std::string> adSource_;
    std::optional<std::string> adSourceInstanceId_;
    std::optional<std::string> adFormat_;
    std::optional<std::string> creativeId_;
    double revenue_ = 0;
    std::optional<std::string> revenuePrecision_;
    std::optional<std::string> currencyCode_;
    std::chrono::milliseconds latency_{0};
    std::string loadFunnel_;
    std::shared_ptr<const IClock> clock_;
    std::int32_t createdTick_ = 0;
    std::shared_ptr<const AdWaterfallInfo> waterfallInfo_;
    std::optional<ExtraDataList> extraData_;
    mutable std::mutex extraDataMutex_;
    mutable std::optional<std::string> extraDataStr_;
};

} // namespace Corvella::Ads
