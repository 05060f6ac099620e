#pragma once

// A profile over a fake save store (a given "player" member or older record, the members of the saves it
// offers after a refusal, counted immediate saves) and a fresh, not yet initialized player record on a manual
// clock.

#include "player/state/PlayerTestSupport.h"

#include "player/profile/Player.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSaveStore final : public IProfileSaveStore {
public:
    std::optional<Json::JsonValue> GetLoadedMember(std::string_view) override { return member; }
    std::optional<Json::JsonValue> RefuseLoadedMember(std::string_view, std::string_view reason) override {
        refusals.emplace_back(reason);
        member.reset();
        if (!next.empty()) {
            member = std::move(next.front());
            next.pop_front();
        }
        return member;
    }
    std::optional<LegacyPlayerDto> LoadLegacyPlayer() override { return legacy; }
    void SaveLocal() override { ++saves; }
    void ResetTicks() override { ++resets; }
    UtcTime LastSaveTime() const override { return lastSave; }

    std::optional<Json::JsonValue> member;
    // The members of the saves offered, in order, after each refusal.
    std::deque<Json::JsonValue> next;
    std::vector<std::string> refusals;
    std::optional<LegacyPlayerDto> legacy;
    int saves = 0;
    int resets = 0;
    UtcTime lastSave = UtcTime::min();
};

struct ProfileFixture {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<FakeSaveStore> store = std::make_shared<FakeSaveStore>();
    std::shared_ptr<Player2> record = MakeRecord();
    std::vector<std::string> attribution;
    std::unique_ptr<Player> profile = MakeProfile();

    std::shared_ptr<Player2> MakeRecord() {
        AppCatalog();
        return std::make_shared<Player2>(std::make_shared<FakeAppInfo>(),
                                         Player2Dependencies{clock, std::make_shared<SeededRandom>(7),
                                                             [] { return std::string(DeviceUserId); }, nullptr});
    }
    std::unique_ptr<Player> MakeProfile() {
        PlayerProfileDependencies deps;
        deps.SaveStore = store;
        deps.Clock = clock;
        deps.DeviceUniqueIdentifier = [] { return std::string(DeviceUserId); };
        deps.AppVersion = "1.40.2";
        deps.RegularFarms = {"Venice", "Rome"};
        deps.SeasonalRooms = {"Winter"};
        deps.SendAttributionEvent = [this](std::string_view name) { attribution.emplace_back(name); };
        return std::make_unique<Player>(std::move(deps));
    }
    // A profile and record started anew over the same store (a second run).
    void Restart() {
        record = MakeRecord();
        profile = MakeProfile();
    }
};

} // namespace Corvella::Tillora::Testing
