// Analytics forwarding of the cloud client: the blacklist, the queue of events logged before the start-up,
// the player and device snapshot in "chunk_" parameters, typed parameters and user properties.

#include "backend/cloud/FirebaseController.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/common/HashUtility.h"
#include "framework/common/ListPool.h"
#include "framework/json/FieldBasedJson.h"

#include <type_traits>
#include <variant>

namespace Corvella::Cloud {

namespace {

// The SKU ids of the snapshot's amounts.
namespace Sku {
// These numbers go to GetItemAmount as they stand, so a changed one makes the snapshot report
// another item under the same field.
constexpr std::int32_t Coins = 1;
constexpr std::int32_t LivesUnlimited = 5;
constexpr std::int32_t Hammer = 6;
constexpr std::int32_t BombH = 7;
constexpr std::int32_t BombV = 8;
constexpr std::int32_t Hose = 9;
constexpr std::int32_t Fireworks = 10;
constexpr std::int32_t Ant = 12;
constexpr std::int32_t Pecker = 13;
constexpr std::int32_t Shovel = 14;
constexpr std::int32_t RevealLevel = 15;
constexpr std::int32_t DoubleHourlyBonus = 16;
constexpr std::int32_t MagicWand = 17;
constexpr std::int32_t PreGameMagicWand = 18;
constexpr std::int32_t PreGameFireworks = 22;
// The amount under this id is compared with the current time and reported as 1 or 0, as are those
// of 24, 25, 26 and 37.
constexpr std::int32_t PreGameFireworksUnlimited = 23;
constexpr std::int32_t AntUnlimited = 24;
constexpr std::int32_t PeckerUnlimited = 25;
constexpr std::int32_t PreGameMagicWandUnlimited = 26;
constexpr std::int32_t Gae = 27;
constexpr std::int32_t Hats = 28;
constexpr std::int32_t Trail = 29;
constexpr std::int32_t NoAds = 37;
constexpr std::int32_t InGamePecker = 42;
constexpr std::int32_t Bomb = 43;
constexpr std::int32_t Beetle = 47;
constexpr std::int32_t Brilliance = 48;
} // namespace Sku

// Seconds from 0001-01-01 to the Unix epoch: the unit in which the inventory stores timer items.
constexpr std::int64_t SecondsBeforeUnixEpoch = 62'135'596'800;

} // namespace

// The order of the checks decides what happens: the blacklist applies before queueing, an
// initialized client forwards at once, a failed one drops the event, and only an undecided
// start-up reaches the queue.
void FirebaseController::LogEvent(const Analytics::AnalyticsEvent& eventData) {
    const std::string& eventName = eventData.Name();
    if (eventName.empty() || eventBlackList_.contains(eventName)) {
        return;
    }
    if (IsInitialized()) {
        ForwardEvent(eventData);
        return;
    }
    if (IsInitializeFailed()) {
        return;
    }
    std::lock_guard lock(analyticsMutex_);
    // Without a queue object the event is dropped. The queue keeps what ToDto returns, not a
    // reference to the caller's event.
    if (eventQueue_) {
        eventQueue_->push_back(eventData.ToDto());
    }
}

void FirebaseController::SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) {
    std::optional<std::string> value;
    // Only a string property without a text leaves the value empty; other types are always
    // converted, so a 0 is set as a value and does not remove the property.
    if (property.ValueType() != Analytics::AnalyticsEventParameter::ValueTypes::String || property.Text()) {
        value = property.ToString();
    }
    if (property.Name() == "uid") {
        SetUserId(value);
    } else {
        SetUserProperty(property.Name(), value);
    }
}

// Gives 0 both for an empty queue and for one that no longer exists.
std::size_t FirebaseController::QueuedEventCount() const {
    std::lock_guard lock(analyticsMutex_);
    return eventQueue_ ? eventQueue_->size() : 0;
}

// Unlike events, a property set before the start-up has completed is not queued, so the caller
// must set it again afterwards.
void FirebaseController::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    if (name.empty() || !IsInitialized()) {
        return;
    }
    App().Analytics().SetUserProperty(name, value);
}

void FirebaseController::SetUserId(const std::optional<std::string>& userId) {
    if (!IsInitialized()) {
        return;
    }
    App().Analytics().SetUserId(userId);
}

// Builds the parameter list in a fixed order, the snapshot chunks first and the event's own
// parameters after them.
void FirebaseController::ForwardEvent(const Analytics::AnalyticsEvent& eventData) {
    const std::string& eventName = eventData.Name();
    const auto parameters = eventData.Parameters();
    // Held until the event is sent, because the snapshot is built in the shared eventData_.
    // BuildEventDataJson locks the same mutex again, so it has to stay recursive.
    std::lock_guard lock(analyticsMutex_);
    auto list = ListPool<AnalyticsEventParameter>::GetScoped(static_cast<std::int32_t>(parameters.size() + 10));
    if (!noChunkEvents_.contains(eventName)) {
        const std::string packed = options_.ZipToStr(BuildEventDataJson(eventName, eventData.Xguid().ToHex()));
        // A packed text of 250 characters gives chunk_0 and chunk_1 with 99 characters each and
        // chunk_2 with the last 52; an empty text gives no chunk.
        for (std::size_t offset = 0, index = 0; offset < packed.size(); offset += ChunkLength, ++index) {
            list->push_back({"chunk_" + std::to_string(index), packed.substr(offset, ChunkLength)});
        }
    }
    for (const auto& parameter : parameters) {
        const std::string& name = parameter.Name();
        if (name.empty()) {
            continue;
        }
        const bool asText = longAsStringList_.contains(name);
        std::int64_t number = 0;
        double real = 0;
        // Tried first, so a bool travels as a number, or as its digits when the name is in the
        // text list.
        if (parameter.TryGetIntegerOrBool(number)) {
            if (asText) {
                list->push_back({name, std::to_string(number)});
            } else {
                list->push_back({name, number});
            }
        } else if (parameter.TryGetFloat(real)) {
            // A number with a fraction stays one; the long-as-text list names whole numbers only.
            list->push_back({name, real});
        } else {
            list->push_back({name, parameter.ToString()});
        }
    }
    // Chunks and own parameters count together: with 3 chunks, 22 own parameters still fit and the
    // 23rd triggers the error.
    if (list->size() > MaxParameterCount) {
        Logger().LogError("[ANALYTICS ERROR] Too many parameters in event \"{EventName}\" /. Fix it with the BI "
                          "department",
                          eventName);
    }
    // Other builds run everything above too, so the count error shows up there without anything
    // being sent.
    if (AppInfo().IsRelease()) {
        App().Analytics().LogEvent(eventName, *list);
    }
}

// Fills the device and application part once and keeps it in eventData_; only the connection type
// is read again on each call, since it can change while the application runs. The caller holds
// analyticsMutex_.
void FirebaseController::RefreshStaticData() {
    if (!eventData_) {
        eventData_.emplace();
        auto& staticData = eventData_->staticData;
        staticData.DeviceID = options_.DeviceUniqueIdentifier();
        staticData.OS = options_.Device.OperatingSystem;
        staticData.DeviceModel = options_.Device.DeviceModel;
        staticData.ClientVersion = AppInfo().VersionStr();
        staticData.Platform = AppInfo().PlatformName();
        // The cached data carries the MD5 hash of this id, or an empty text when no hash is
        // returned.
        staticData.Idfa = HashUtility::GetMd5Hash(AppInfo().Idfa()).value_or(std::string());
        if (const auto& resolution = options_.Device.ScreenResolution) {
            staticData.ScreenResolution = std::to_string(resolution->first) + "x" + std::to_string(resolution->second);
        }
        staticData.SystemLanguage = options_.Device.SystemLanguage;
        staticData.VersionCode = AppInfo().VersionCode();
    }
    eventData_->staticData.ConnectionType =
        ToString(options_.Reachability ? options_.Reachability() : Engine::NetworkReachability::NotReachable);
}

void FirebaseController::FillUserData(CVEventUserData& user) {
    const auto& player = Player();
    const auto& info = *analyticsInfo_;
    const auto amount = [&player](std::int32_t sku) { return player.GetItemAmount(sku); };
    // Timer items store their end in seconds since 0001-01-01, so Unix time is shifted to the same
    // origin: 1'700'000'000 becomes 63'835'596'800.
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(options_.Clock->UtcNow()) + SecondsBeforeUnixEpoch;
    // The comparison is strict, so a timer ending exactly now gives 0. With the time above, an
    // amount of 63'835'600'400, one hour later, gives 1.
    const auto active = [&](std::int32_t sku) -> std::int64_t { return amount(sku) > now ? 1 : 0; };

    user.session_id = AppInfo().SessionId();
    user.user_id = player.UserId();
    // The cloud client's own user id, separate from the player's id above; empty when there is
    // none.
    user.fire_id = UserId().value_or(std::string());
    user.dgroup = player.DiffGroup();
    user.farm_name = info.CurrentFarm();
    user.location = info.CurrentTaskCategory();
    user.language = player.Language();
    user.level = player.Level();
    user.is_paying = player.IsPayer();
    user.is_AT_Enabled = AppInfo().IsAdvertisingTrackingEnabled();
    user.isPass = info.IsPass();
    user.storySkip = info.StorySkip();
    user.Coins_amount = amount(Sku::Coins);
    user.Shovel_amount = amount(Sku::Shovel);
    user.Ant_amount = amount(Sku::Ant);
    user.BombH_amount = amount(Sku::BombH);
    user.BombV_amount = amount(Sku::BombV);
    user.Bomb_amount = amount(Sku::Bomb);
    user.Fireworks_amount = amount(Sku::Fireworks);
    user.Hammer_amount = amount(Sku::Hammer);
    user.Hose_amount = amount(Sku::Hose);
    user.Lives_amount = info.Lives();
    user.LivesUnlimited_amount = amount(Sku::LivesUnlimited);
    user.NoAdsDays_amount = active(Sku::NoAds);
    user.Pecker_amount = amount(Sku::Pecker);
    user.InGamePecker_amount = amount(Sku::InGamePecker);
    user.Beetles_amount = amount(Sku::Beetle);
    user.RevealLevel_amount = amount(Sku::RevealLevel);
    user.DoubleHourlyBonus_amount = amount(Sku::DoubleHourlyBonus);
    user.MagicWand_amount = amount(Sku::MagicWand);
    user.PreGameMagicWand_amount = amount(Sku::PreGameMagicWand);
    user.PreGameFireworks_amount = amount(Sku::PreGameFireworks);
    user.AntUnlimited_amount = active(Sku::AntUnlimited);
    user.PeckerUnlimited_amount = active(Sku::PeckerUnlimited);
    user.PreGameMagicWandUnlimited_amount = active(Sku::PreGameMagicWandUnlimited);
    user.PreGameFireworksUnlimited_amount = active(Sku::PreGameFireworksUnlimited);
    user.Brilliance_amount = amount(Sku::Brilliance);
    user.Gae_amount = amount(Sku::Gae);
    user.Hats_amount = amount(Sku::Hats);
    user.Trail_amount = amount(Sku::Trail);
}

std::string FirebaseController::BuildEventDataJson(const std::string& eventName, const std::string& guid) {
    std::lock_guard lock(analyticsMutex_);
    RefreshStaticData();
    auto& data = *eventData_;
    // Settings and player values are read again for each event, so the snapshot shows the state at
    // the time of this call.
    data.settings.MusicOn = analyticsInfo_->MusicEnabled();
    data.settings.SoundOn = analyticsInfo_->SoundEnabled();
    FillUserData(data.user);
    if (eventName != "session") {
        // The cached record is reused for the next event, so the guid must be overwritten every
        // time.
        data.xguid = guid;
        return Json::FieldBased::ToJson(data);
    }
    CVEventSessionData session;
    // The cast limits the copy to the base part of the session's static data. The assignments
    // below must follow it, or the copy could overwrite them.
    static_cast<CVEventStaticData&>(session.staticData) = data.staticData;
    session.staticData.DeviceID = options_.DeviceUniqueIdentifier();
    // The id goes in unhashed here, unlike in the cached static data.
    session.staticData.Idfa = AppInfo().Idfa().value_or(std::string());
    session.staticData.VersionCode = AppInfo().VersionCode();
    session.staticData.ram = options_.Device.SystemMemorySize;
    session.staticData.graphic_ram = options_.Device.GraphicsMemorySize;
    session.staticData.graphic_device = options_.Device.GraphicsDeviceName;
    session.settings = data.settings;
    session.user = data.user;
    return Json::FieldBased::ToJson(session);
}

} // namespace Corvella::Cloud
