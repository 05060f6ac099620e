/*
 * Puts in-memory objects behind the interfaces for the player, the application information, the
 * data provider and the segment service. A test changes their public fields directly, and the next
 * call through the interface sees the change. The provider and the service log each request before
 * they decide on an answer, so failed requests are counted too. Their tasks are already completed
 * when returned, except while the service is set to hold; then the test has to complete them
 * itself. The player's times are offsets from one fixed instant, so results do not depend on the
 * real clock.
 */
#pragma once

// Fixtures of the application's segment tests: a player record with plain settable values, a data provider
// that serves one configuration record, and a segment service whose answers the test scripts.

#include "features/segments/app/ISegmentApi.h"

#include "backend/config/IAppInfo.h"
#include "backend/data/IDataProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "player/record/IPlayer.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Segments::Testing {

// 2024-03-10 12:00:00 UTC.
inline UtcTime AppTestNow() {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 10} + hours{12};
}

class FakeVariables final : public Tillora::IPlayerKeyValueStorage {
public:
    // On a miss the output keeps whatever the caller had in it, so only the return value says
    // whether it is usable.
    bool TryGetValue(std::string_view key, std::string& value) const override {
        // The map's default ordering cannot look up a string_view, so the key is copied into a
        // string.
        const auto found = values.find(std::string(key));
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    // No value removes the key, while an empty string is stored as a value like any other.
    void SetValue(std::string_view key, std::optional<std::string> value) override {
        if (value) {
            values[std::string(key)] = std::move(*value);
        } else {
            values.erase(std::string(key));
        }
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(values.size()); }
    // A copy in key order, because the map is sorted; later changes to the storage do not reach
    // it.
    std::vector<std::pair<std::string, std::string>> Items() const override { return {values.begin(), values.end()}; }

    std::map<std::string, std::string> values;
};

// The values segments read, set directly by the test.
class FakePlayer final : public Tillora::IPlayer {
public:
    // This and the other string getters return references to the fields, so a caller that keeps
    // one sees later changes and must not outlive the player.
    const std::string& UserId() const override { return userId; }
    const std::string& OriginalUserId() const override { return userId; }
    const std::string& DiffGroup() const override { return diffGroup; }
    UtcTime InstallTime() const override { return installTime; }
    UtcTime LastSessionStartTime() const override { return lastSessionStartTime; }
    std::int32_t SessionCount() const override { return sessionCount; }
    std::int32_t DaysActive() const override { return daysActive; }
    std::int32_t Level() const override { return level; }
    bool IsPayer() const override { return isPayer; }
    Tillora::Decimal MedianPurchase() const override { return medianPurchase; }
    Tillora::Decimal LifetimeValue() const override { return lifetimeValue; }
    std::int32_t DepositCount() const override { return depositCount; }
    UtcTime LastPurchaseTime() const override { return lastPurchaseTime; }
    const std::string& Language() const override { return language; }
    const std::optional<std::string>& Country() const override { return country; }
    // The setter can only put a country in. To test a player without one, reset the field
    // directly.
    void SetCountry(const std::string& value) override { country = value; }
    std::string Name() const override { return "Player"; }
    std::int32_t AvatarIndex() const override { return -1; }
    Tillora::IPlayerKeyValueStorage& Vars() override { return vars; }
    Tillora::IPlayerKeyValueStorage& Features() override { return features; }
    // Inventory and payments are not modelled. Throwing makes a test that reaches them fail at
    // once instead of running on made-up data.
    Tillora::IPlayerInventory& Inventory() override { throw NotImplementedException(); }
    Tillora::IPlayerPaymentHistory& Payments() override { throw NotImplementedException(); }

    std::string userId = "user-1";
    std::string diffGroup = "B";
    // Ten days before the fixed instant, so a rule on the time since install sees the same age on
    // every run.
    UtcTime installTime = AppTestNow() - std::chrono::hours{24 * 10};
    UtcTime lastSessionStartTime = AppTestNow() - std::chrono::hours{1};
    std::int32_t sessionCount = 12;
    std::int32_t daysActive = 4;
    std::int32_t level = 30;
    bool isPayer = false;
    Tillora::Decimal medianPurchase;
    Tillora::Decimal lifetimeValue;
    std::int32_t depositCount = 0;
    // The earliest instant goes with the zero deposit count and isPayer being false: the default
    // player has bought nothing. The fields are independent, so a test that wants a payer has to
    // set each one it relies on.
    UtcTime lastPurchaseTime = UtcTime::min();
    std::string language = "en";
    std::optional<std::string> country = std::string("US");
    FakeVariables vars;
    FakeVariables features;
};

// The application information with plain values.
class FakeAppInfo final : public IAppInfo {
public:
    std::string UserTag() const override { return {}; }
    std::string VersionTag() const override { return {}; }
    std::string PlatformTag() const override { return {}; }
    std::string WordDefinitionsUrl() const override { return {}; }
    std::string AssetsUrl() const override { return {}; }
    std::string CredentialsUrl() const override { return {}; }
    // Only this, the platform name and the two version getters read settable fields; the others
    // return constants.
    std::string ServicesUrl() const override { return servicesUrl; }
    std::string FirebaseUsersDatabaseUrl() const override { return {}; }
    std::string FirebaseUsersShardDatabaseUrl() const override { return {}; }
    std::string FirebaseGiftsDatabaseUrl() const override { return {}; }
    std::string FirebaseInternalDatabaseUrl() const override { return {}; }
    std::string LoadingFunnelId() const override { return "loading"; }
    std::string GameFunnelId() const override { return "game"; }
    std::optional<std::string> GameModeId() const override { return std::nullopt; }
    std::string SessionId() const override { return "session"; }
    std::string PlatformName() const override { return platformName; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }
    std::string VersionStr() const override { return versionStr; }
    std::int32_t VersionCode() const override { return versionCode; }
    bool IsInitialized() const override { return true; }
    bool IsRelease() const override { return false; }
    bool IsDegradedMode() const override { return false; }
    bool IsAdvertisingTrackingEnabled() const override { return true; }
    bool IsInLevel() const override { return false; }

    std::string servicesUrl;
    std::string platformName = "android";
    // The version text and the numeric code below are not linked, so a test that changes one has
    // to change the other itself if both are read.
    std::string versionStr = "1.40.2";
    std::int32_t versionCode = 14002;
};

// Serves one record under its tag, or fails the read.
template <typename TRecord> class SingleRecordProvider final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;

    // The requested data type is ignored: any tag gets the same record, and only the tag is
    // logged.
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        tags.push_back(tag);
        // The failure arrives inside the task and is not thrown by the call, so it surfaces where
        // the caller awaits the result.
        if (failure) {
            return Task<std::any>::FromException(failure);
        }
        // The any holds a shared_ptr<TRecord>, and any_cast needs exactly that type; asking for a
        // pointer to const TRecord would fail. With no record set, the any is still not empty but
        // contains a null pointer.
        return Task<std::any>::FromResult(std::any(record));
    }

    std::shared_ptr<TRecord> record;
    std::exception_ptr failure;
    std::vector<std::string> tags;
};

// Answers with the scripted results in order (the last one repeats); a pending answer waits for the test.
class ScriptedSegmentApi final : public ISegmentApi {
public:
    // Hold is checked first, then failure, then the scripted answers, so a set failure has no
    // effect while hold is on.
    Task<std::shared_ptr<BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority priority,
                                                                   CancellationToken) override {
        priorities.push_back(priority);
        if (hold) {
            // One source is added per call, so held[0] belongs to the first held request. The
            // vector may move its elements as it grows, so do not keep a reference to one across
            // further calls.
            held.emplace_back();
            return held.back().Task();
        }
        if (failure) {
            return Task<std::shared_ptr<BiSegmentInfoDto>>::FromException(failure);
        }
        // An empty script gives a completed task with a null answer, which is not the same as a
        // failure.
        std::shared_ptr<BiSegmentInfoDto> answer = answers.empty() ? nullptr : answers.front();
        // The last answer is never removed: a script of A and B yields A, B, B and so on.
        if (answers.size() > 1) {
            answers.pop_front();
        }
        return Task<std::shared_ptr<BiSegmentInfoDto>>::FromResult(answer);
    }

    std::deque<std::shared_ptr<BiSegmentInfoDto>> answers;
    std::exception_ptr failure;
    // Read on each call. Switching it off affects later requests only; those already held stay
    // pending until the test completes them.
    bool hold = false;
    std::vector<TaskCompletionSource<std::shared_ptr<BiSegmentInfoDto>>> held;
    std::vector<AsyncActionPriority> priorities;
};

// Whole seconds since the Unix epoch.
inline std::int64_t UnixSeconds(UtcTime time) {
    // The cast drops fractions towards zero, so 1.5 seconds after the epoch gives 1 and 1.5
    // seconds before it gives -1.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace Corvella::Segments::Testing
