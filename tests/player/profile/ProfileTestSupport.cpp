/*
 * Backs the profile tests with an in-memory save store and a fixture that joins a record and a
 * profile on one clock and one store. A refusal makes the store step to the front of its queue, so
 * a test scripts a chain of fallback saves by filling that queue first. A restart replaces the
 * record and the profile but keeps the store, clock, loggers and collected attribution names.
 */
#include "player/profile/ProfileTestSupport.h"

#include <tuple>
#include <utility>

namespace Corvella::Tillora::Testing {

std::optional<Json::JsonValue> FakeSaveStore::GetLoadedMember(std::string_view) {
    return member;
}

std::optional<Json::JsonValue> FakeSaveStore::RefuseLoadedMember(std::string_view, std::string_view reason) {
    refusals.emplace_back(reason);
    // Cleared first, so a refusal with an empty queue leaves no member for later reads either.
    member.reset();
    if (!next.empty()) {
        member = std::move(next.front());
        next.pop_front();
    }
    return member;
}

std::optional<LegacyPlayerDto> FakeSaveStore::LoadLegacyPlayer() {
    return legacy;
}

void FakeSaveStore::SaveLocal() {
    ++saves;
}

void FakeSaveStore::ResetTicks() {
    ++resets;
}

UtcTime FakeSaveStore::LastSaveTime() const {
    return lastSave;
}

// The profile is declared last because MakeProfile uses the members before it.
ProfileFixture::ProfileFixture()
    : clock(std::make_shared<ManualClock>(TestNow())), store(std::make_shared<FakeSaveStore>()), record(MakeRecord()),
      profile(MakeProfile()) {}

ProfileFixture::~ProfileFixture() = default;

std::shared_ptr<Player2> ProfileFixture::MakeRecord() {
    AppCatalog();
    return std::make_shared<Player2>(std::make_shared<FakeAppInfo>(),
                                     Player2Dependencies{clock, std::make_shared<SeededRandom>(7),
                                                         [] { return std::string(DeviceUserId); }, nullptr});
}

std::unique_ptr<Player> ProfileFixture::MakeProfile() {
    // Created once, so a restarted profile logs to the same target.
    if (!loggers) {
        std::tie(loggers, logged) = Logging::RecordingLoggerTarget::CreateFactory();
    }
    PlayerProfileDependencies deps;
    deps.SaveStore = store;
    deps.Clock = clock;
    deps.DeviceUniqueIdentifier = [] { return std::string(DeviceUserId); };
    deps.AppVersion = "1.40.2";
    deps.Logger = loggers->CreateLogger("Player");
    deps.RegularFarms = {"Venice", "Rome"};
    deps.SeasonalRooms = {"Winter"};
    deps.SendAttributionEvent = [this](std::string_view name) { attribution.emplace_back(name); };
    return std::make_unique<Player>(std::move(deps));
}

void ProfileFixture::Restart() {
    record = MakeRecord();
    profile = MakeProfile();
}

} // namespace Corvella::Tillora::Testing
