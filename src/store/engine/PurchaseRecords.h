#pragma once

// What the purchase manager keeps of a purchase across a restart: the pending purchase (PurchaseData) and its
// saved form (PurchaseDataDto, one JSON object; PurchaseDataArrayDto, the parked ones under "data"), and the
// key-value preferences they are stored in (IPurchasePreferences; EnginePurchasePreferences over the engine's
// stored preferences). The saved form always writes every key, texts as "" and never null, so that every
// version reads it back. Reading outside text: a record that cannot be read fails with FormatException; in
// a list, each record that cannot be read is skipped on its own (Skipped counts them), never the whole list.

#include "store/IPurchasingApi.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageOption.h"

#include "platform/billing/StoreTypes.h"

#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/json/JsonFields.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Store {

struct PurchaseDataDto {
    // The store product's id.
    std::string p;
    // The start as Unix seconds; 0 when it is not after 1970-01-01.
    std::int64_t ts = 0;
    // The payment option's id and its page's id; 0 without option.
    std::int32_t ppo = 0;
    std::int32_t pp = 0;
    // The payload when it was text.
    std::string d;
    FunnelDto f;

    bool operator==(const PurchaseDataDto&) const = default;
};
CORVELLA_JSON_FIELDS(PurchaseDataDto, p, ts, ppo, pp, d, f)

struct PurchaseDataArrayDto {
    std::vector<PurchaseDataDto> data;

    bool operator==(const PurchaseDataArrayDto&) const = default;
};
CORVELLA_JSON_FIELDS(PurchaseDataArrayDto, data)

// A purchase the store has not settled yet: the one in flight, or one parked until the store delivers it.
struct PurchaseData {
    std::string ProductId;
    // The store's product; none when the store does not know it.
    std::optional<Billing::StoreProduct> Product;
    // The page the purchase is delivered to (the option's page when there is an option).
    std::int32_t PaymentPageId = 0;
    std::shared_ptr<const Tillora::PaymentPageOption> Option;
    std::shared_ptr<const Corvella::Funnel> PurchaseFunnel;
    UtcTime Timestamp{};
    std::any Payload;
    // The caller's task and callback; none for a record read back from the preferences.
    std::optional<TaskCompletionSource<Tillora::PurchaseResult>> Tcs;
    Tillora::IPurchasingApi::CompletionCallback Callback;

    // The saved form; a payload that is not text is saved as "".
    PurchaseDataDto ToDto() const;
    // "Ppo=<option or product>, Funnel=<funnel id>, Delay=<seconds since the start>s".
    std::string ToString(UtcTime now) const;
};

namespace PurchaseRecords {

inline constexpr const char* PurchaseDataKey = "_cv_iap_purchase_data";
inline constexpr const char* DeferredDataKey = "_cv_iap_deferred_data";

std::string Write(const PurchaseDataDto& dto);
std::string Write(const PurchaseDataArrayDto& dto);

// FormatException for text that is not one record.
PurchaseDataDto ReadData(std::string_view text);

struct ReadList {
    std::vector<PurchaseDataDto> Records;
    // Entries of the list that could not be read.
    std::size_t Skipped = 0;
};
// FormatException for text that is not an object (with "data" an array when present); each entry of "data"
// that is not a record is skipped.
ReadList ReadArray(std::string_view text);

// The time of saved Unix seconds; zero or less gives the earliest time there is.
UtcTime TimeOf(std::int64_t unixSeconds);

} // namespace PurchaseRecords

// The key-value preferences the purchase records live in.
class IPurchasePreferences {
public:
    virtual ~IPurchasePreferences() = default;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes the values to the disk now; false when that failed (they stay pending).
    virtual bool Flush() = 0;
};

// Over the stored preferences of the engine's current runtime, looked up at each call (like PlayerPrefs):
// while no runtime runs, nothing is read or kept.
class EnginePurchasePreferences final : public IPurchasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;
};

} // namespace Corvella::Store
