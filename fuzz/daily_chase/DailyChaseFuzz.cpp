// The daily chase's outside input, three texts split at 0x1E bytes: the feature state saved in the player's feature
// states ({v, c: {cid, tsa, isc}, itc}, or the first form {cid, lccid}), then the preference pair the level loader
// keeps (the hashed name, "@" standing for the hashed name of level "0", and the level text). Any state reads or is
// refused with a reason and reads back the same once written; a feature started on it saves a state that reads. A
// stored level text answers a lookup only when it reads as a level record (the same text), and one that does not is
// deleted from the preferences.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "events/dailychase/DailyChaseFeature.h"
#include "events/dailychase/DailyChaseLevelLoader.h"
#include "events/dailychase/DailyChaseState.h"

#include "framework/logging/NullLogger.h"

#include <map>
#include <optional>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

constexpr const char* FuzzSalt = "fuzz-salt-00015";

class FuzzChasePreferences final : public IDailyChasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

bool SameState(const DailyChaseFeatureState& a, const DailyChaseFeatureState& b) {
    return a.v == b.v && a.itc == b.itc && a.c.has_value() == b.c.has_value() &&
           (!a.c || (a.c->cid == b.c->cid && a.c->tsa == b.c->tsa && a.c->isc == b.c->isc));
}

DailyChaseConfig OneCampaign() {
    DailyChaseConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    DailyChaseCampaignDto campaign;
    campaign.id = 3;
    campaign.sg = Segments::LogicGate::And;
    campaign.lfn = "chase_1";
    config.c->push_back(campaign);
    return config;
}

void CheckState(const std::string& text) {
    try {
        const DailyChaseFeatureState read = ReadDailyChaseState(text);
        DailyChaseFeatureState current = read;
        current.cid = 0;
        current.lccid = 0;
        Fuzz::Check(SameState(ReadDailyChaseState(WriteDailyChaseState(read)), current),
                    "a state written did not read back the same");
    } catch (const std::exception& refused) {
        Fuzz::Check(refused.what()[0] != '\0', "a refusal without a reason");
        Fuzz::Refused(refused);
    }

    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set(DailyChaseFeature::DataSet, OneCampaign());
    fixture.player->Features().SetValue(DailyChaseFeature::FeatureTag, text);
    DailyChaseOptions options;
    options.TutorialLevelName = "0";
    options.Loader.Salt = FuzzSalt;
    auto feature = Features::AbstractFeature::Create<DailyChaseFeature>(fixture.Context(), nullptr, options);
    fixture.Pump(feature->InitializeAsync({}));
    const auto campaign = feature->ActiveCampaign();
    Fuzz::Check(campaign != nullptr, "the fixed data set gave no campaign");
    const std::string level = campaign->LevelFileName();
    Fuzz::Check(level == "0" || level == "chase_1", "a level file neither the tutorial nor the campaign's");
    feature->Update();
    const auto state = feature->CurrentState();
    Fuzz::Check(state.has_value(), "no state with an active campaign");
    Fuzz::Check(SameState(ReadDailyChaseState(WriteDailyChaseState(*state)), *state),
                "the saved state does not read back");
}

void CheckStoredLevel(std::string name, const std::string& text) {
    const std::string hashed = DailyChaseLevelLoader::GetLevelNameHash("0", FuzzSalt);
    if (name == "@") {
        name = hashed;
    }
    auto preferences = std::make_shared<FuzzChasePreferences>();
    preferences->SetString(DailyChaseLevelLoader::LevelNameKey, name);
    preferences->SetString(DailyChaseLevelLoader::LevelKey, text);
    DailyChaseLevelLoaderOptions options;
    options.Salt = FuzzSalt;
    options.Preferences = preferences;
    const auto loader =
        DailyChaseLevelLoader::Create(nullptr, nullptr, nullptr, Logging::NullLogger::Instance(), options);
    const bool record = DailyChaseLevelLoader::IsLevelRecord(text);
    std::string answered;
    const bool found = loader->TryGetDailyChaseLevelJson("0", answered);
    if (name != hashed) {
        Fuzz::Check(!found, "a stored file of another name answered");
        return;
    }
    Fuzz::Check(found == record, "a stored text answered though it is no level record, or a record did not");
    if (found) {
        Fuzz::Check(answered == text, "the answer is not the stored text");
    } else {
        Fuzz::Check(preferences->values.empty(), "an unreadable stored text was kept");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\x1e', 3);
    CheckState(std::string(parts[0]));
    if (parts.size() == 3) {
        CheckStoredLevel(std::string(parts[1]), std::string(parts[2]));
    }
    return 0;
}
