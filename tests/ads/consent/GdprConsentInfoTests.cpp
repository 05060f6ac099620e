// The analytics signals of the TCF values, on values the test stores, and read from the device's default shared
// preferences (the engine's stored preferences of the consent SDK stand-in).

#include "ads/consent/ConsentProviderFactory.h"
#include "ads/consent/GdprConsentInfo.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/consent/SimulatedConsentSdk.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace Corvella::Ads {
namespace {

// Checks how stored TCF values become the four analytics signals, first through an in-memory
// reader and then through the reader that ConsentUtility hands out. The table test fills the two
// maps of the in-memory reader, and Read gathers the four out-parameters into one value that can
// be compared whole. The device test writes its values through PlayerPrefs instead, so a simulated
// Java VM has to be in scope before its reads can succeed.
class StoredConsentInfo final : public GdprConsentInfo {
public:
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto found = texts.find(std::string(key));
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // An absent number reads as 0, just like a stored 0, so the first two table cases both end
    // with every signal granted.
    std::int32_t GetInt(std::string_view key) const override {
        const auto found = numbers.find(std::string(key));
        return found == numbers.end() ? 0 : found->second;
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> numbers;
};

struct Signals {
    bool analyticsStorage = false;
    bool adStorage = false;
    bool adUserData = false;
    bool adPersonalization = false;
    bool operator==(const Signals&) const = default;
};

Signals Read(const Cloud::IGdprConsentInfo& info) {
    Signals signals;
    info.GetGoogleAnalyticsSignals(signals.analyticsStorage, signals.adStorage, signals.adUserData,
                                   signals.adPersonalization);
    return signals;
}

TEST(GdprConsentInfoTest, TheSignalsFollowTheStoredPurposes) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> gdprApplies;
        std::optional<std::string> consents;
        std::optional<std::string> interests;
        Signals signals;
    };
    // The nth character of a string stands for purpose n, and a purpose counts when either string
    // has a 1 for it. "1010001" gives purposes 1, 3 and 7, "0001" adds 4, and together they grant
    // everything. "111111" stops before purpose 7, which costs adUserData alone.
    const Case cases[] = {
        {"no gdprApplies: everything", std::nullopt, "0000000", std::nullopt, {true, true, true, true}},
        {"gdprApplies 0", 0, std::nullopt, std::nullopt, {true, true, true, true}},
        {"only the first of seven purposes", 1, "1000000", std::nullopt, {true, true, false, false}},
        {"purpose 1 only as a legitimate interest", 1, "0", "1", {true, true, false, false}},
        {"every purpose", 1, "1111111111", std::nullopt, {true, true, true, true}},
        {"purposes 1, 3, 4 and 7 spread over both", 1, "1010001", "0001", {true, true, true, true}},
        {"no purpose", 1, "0000000000", std::nullopt, {false, false, false, false}},
        {"no strings", 1, std::nullopt, std::nullopt, {false, false, false, false}},
        {"a string shorter than purpose 7", 1, "111111", std::nullopt, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        StoredConsentInfo info;
        // An empty optional leaves its key out of the map, so the case takes the reader's
        // absent-key path and not a stored default.
        if (c.gdprApplies) {
            info.numbers[GdprConsentInfo::GdprAppliesKey] = *c.gdprApplies;
        }
        if (c.consents) {
            info.texts[GdprConsentInfo::PurposeConsentsKey] = *c.consents;
        }
        if (c.interests) {
            info.texts[GdprConsentInfo::PurposeLegitimateInterestsKey] = *c.interests;
        }
        EXPECT_EQ(Read(info), c.signals) << c.name;
    }
    EXPECT_EQ(Read(*GdprConsentInfo::Null()), (Signals{true, true, true, true}));
}

class DeviceConsentInfoTest : public Engine::Testing::EngineTest {};

TEST_F(DeviceConsentInfoTest, TheDevicesPreferencesAreReadAtEveryUseAndAMissingSdkFailsTheReadNotTheHandOver) {
    // Taken before any VM exists and used until the end: getting the reader must not throw, only
    // reading through it.
    const auto handedOver = ConsentUtility::DeviceConsentInfo();
    EXPECT_THROW(Read(*handedOver), Exception) << "no preferences on a device without the SDK";

    auto device = Engine::SimulatedAndroidDevice::CreateVm({});
    Engine::SimulatedConsentSdk sdk(*device, {});
    Engine::JavaVmScope scope(device);
    EXPECT_EQ(Read(*handedOver), (Signals{true, true, true, true}));
    Engine::PlayerPrefs::SetInt("IABTCF_gdprApplies", 1);
    Engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", "0000000000");
    // The same object that granted everything a moment ago now denies everything, so it cannot
    // have kept its earlier answer.
    EXPECT_EQ(Read(*handedOver), (Signals{false, false, false, false}));
    const auto reader = ConsentUtility::GetConsentInfo();
    EXPECT_EQ(reader->GetInt(""), 0);
    EXPECT_EQ(reader->GetString(""), std::nullopt);
    EXPECT_EQ(reader->GetString("IABTCF_PurposeLegitimateInterests"), std::nullopt);
    EXPECT_EQ(reader->GetString("IABTCF_PurposeConsents"), "0000000000");
}

} // namespace
} // namespace Corvella::Ads
