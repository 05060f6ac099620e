#pragma once

// A profile over a fake save store (a given "player" member or older record, the members of the saves it
// offers after a refusal, counted immediate saves) and a fresh, not yet initialized player record on a manual
// clock. The bodies are in ProfileTestSupport.cpp (test_player_profile_support), compiled once.

#include "player/state/PlayerTestSupport.h"

#include "player/profile/LegacyPlayerDto.h"
#include "player/profile/Player.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSaveStore final : public IProfileSaveStore {
public:
    std::optional<Json::JsonValue> GetLoadedMember(std::string_view) override;
    std::optional<Json::JsonValue> RefuseLoadedMember(std::string_view, std::string_view reason) override;
    std::optional<LegacyPlayerDto> LoadLegacyPlayer() override;
    void SaveLocal() override;
    void ResetTicks() override;
    UtcTime LastSaveTime() const override;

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
    ProfileFixture();
    ~ProfileFixture();

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<FakeSaveStore> store;
    // What the profile logs.
    std::shared_ptr<Logging::RecordingLoggerTarget> logged;
    std::shared_ptr<Logging::LoggerFactory> loggers;
    std::shared_ptr<Player2> record;
    std::vector<std::string> attribution;
    std::unique_ptr<Player> profile;

    std::shared_ptr<Player2> MakeRecord();
    std::unique_ptr<Player> MakeProfile();
    // A profile and record started anew over the same store (a second run).
    void Restart();
};

} // namespace Corvella::Tillora::Testing
