/*
 * Captures what a mediation SDK reports about one ad and gives it back as values, log text and an
 * age. The constructor checks its input, copies the unit's texts and takes the starting tick from
 * the clock; setters fill the rest, and ToString puts all of it but the load funnel, format and
 * age on one line. The joined extra data text is a cache that ExtraDataStr fills and
 * SetExtraDataValue drops, both under one mutex. The other fields have no lock.
 */
#include "ads/core/AdInfo.h"

#include "ads/core/AdRuntime.h"
#include "ads/core/IAdUnitDefinition.h"
#include "framework/app/TickCounter.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"

#include <functional>

namespace Corvella::Ads {
namespace {

constexpr const char* DefaultCurrencyCode = "USD";
constexpr const char* AbsentText = "N/A";

void AppendOrAbsent(std::string& out, const std::optional<std::string>& text) {
    out += text ? *text : std::string(AbsentText);
}

} // namespace

// The clock must be in place before the body runs, because the last statement reads the starting
// tick from it.
AdInfo::AdInfo(const IAdUnitDefinition* adUnit, std::string adId, std::optional<std::string> loadFunnel,
               std::optional<ExtraDataList> extraData, std::shared_ptr<const IClock> clock)
    : adId_(std::move(adId)), clock_(clock ? std::move(clock) : SystemClock::Shared()),
      extraData_(std::move(extraData)) {
    if (adUnit == nullptr) {
        throw ArgumentNullException("adUnit");
    }
    if (adId_.empty()) {
        throw ArgumentException("Value cannot be empty.", "adId");
    }
    // These are copies, so the ad doesn't need the definition after construction.
    adProvider_ = adUnit->AdProvider();
    adUnitName_ = adUnit->AdUnitName();
    adUnitId_ = adUnit->AdUnitId();
    // Only a missing funnel is replaced; one given as an empty string is kept empty.
    loadFunnel_ = loadFunnel ? std::move(*loadFunnel) : HashUtility::GenerateHash32();
    createdTick_ = TickCounter::Now(*clock_);
}

const std::string& AdInfo::TextOrEmpty(const std::optional<std::string>& text) noexcept {
    // The result is a reference, so the fallback must outlive the call; hence a static rather than
    // a temporary.
    static const std::string empty;
    return text ? *text : empty;
}

const std::string& AdInfo::CurrencyCode() const noexcept {
    static const std::string usd = DefaultCurrencyCode;
    // Only a currency that was never set falls back to USD. One set to an empty string is returned
    // empty.
    return currencyCode_ ? *currencyCode_ : usd;
}

void AdInfo::SetRevenue(double revenue, std::optional<std::string> precision, std::string currency) {
    revenue_ = revenue;
    revenuePrecision_ = std::move(precision);
    currencyCode_ = std::move(currency);
}

std::chrono::milliseconds AdInfo::Age() const {
    // The unsigned cast keeps the age from being negative: a tick difference of -2147483648 reads
    // as 2147483648 ms, about 24.9 days.
    const auto elapsed = static_cast<std::uint32_t>(AdRuntime::Elapsed(TickCounter::Now(*clock_), createdTick_));
    return std::chrono::milliseconds{elapsed};
}

void AdInfo::SetExtraDataValue(std::int32_t index, std::string value) {
    // The list's presence and length are fixed at construction, so they are checked before the
    // lock; only the values change later.
    if (!extraData_ || index < 0 || static_cast<std::size_t>(index) >= extraData_->size()) {
        throw ArgumentOutOfRangeException("index");
    }
    std::lock_guard lock(extraDataMutex_);
    (*extraData_)[static_cast<std::size_t>(index)].second = std::move(value);
    // Dropped under the same lock as the write, so the next ExtraDataStr builds its text from the
    // new value.
    extraDataStr_.reset();
}

std::optional<std::string> AdInfo::ExtraDataStr() const {
    std::lock_guard lock(extraDataMutex_);
    if (!extraData_) {
        return std::nullopt;
    }
    if (!extraDataStr_) {
        // An empty list gives an empty text, which differs from the nullopt of an ad without
        // extras. The entries {a, 1} and {b, 2} give "a=1, b=2".
        std::string text;
        for (const ExtraDataEntry& entry : *extraData_) {
            // After the first entry the text holds at least its '=', so this test is false only
            // from the second entry on, even with empty keys and values.
            if (!text.empty()) {
                text += ", ";
            }
            text += entry.first;
            text += '=';
            text += entry.second;
        }
        extraDataStr_ = std::move(text);
    }
    return extraDataStr_;
}

std::size_t AdInfo::Hash() const noexcept {
    // Uses the id alone because operator== does; equal ads must have equal hashes.
    return std::hash<std::string>{}(adId_);
}

std::string AdInfo::ToString() const {
    std::string text;
    text.reserve(256);
    text += adProvider_;
    text += ' ';
    text += adUnitName_;
    text += " (";
    text += adUnitId_;
    text += ") AdId=";
    text += adId_;
    text += " AdSource=";
    AppendOrAbsent(text, adSource_);
    text += " AdInstanceId=";
    AppendOrAbsent(text, adSourceInstanceId_);
    text += " AdInstanceName=";
    // No field backs the instance name, so this part prints N/A.
    AppendOrAbsent(text, std::nullopt);
    text += " CreativeId=";
    AppendOrAbsent(text, creativeId_);
    text += " Revenue=";
    Logging::InvariantFormat::AppendDouble(text, revenue_, "F8");
    text += " RevenuePrecision=";
    AppendOrAbsent(text, revenuePrecision_);
    text += " CurrencyCode=";
    // Goes through the getter, so an unset currency prints as USD, not as N/A.
    text += CurrencyCode();
    text += " Latency=";
    text += std::to_string(latency_.count());
    text += "ms ExtraData=";
    AppendOrAbsent(text, ExtraDataStr());
    return text;
}

} // namespace Corvella::Ads
