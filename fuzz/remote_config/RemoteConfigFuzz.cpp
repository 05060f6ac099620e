// The typed getters of the remote configuration over a store whose every key holds the input text: numbers,
// flags, texts, durations, segment lists and "<segment>:<value>" lists, ad-unit lists and the addresses that
// choose a host. A getter falls back to its default for text it cannot read; an address is only ever one
// the host rule accepts (https, or http on the loopback host).

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "tests/player/tools/FakeSegmentQuery.h"

#include "features/config/ConfigExtensions.h"

#include "framework/globalization/Unicode.h"

#include <optional>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

class SameValueStore final : public IReadOnlyKeyValueStorage {
public:
    explicit SameValueStore(std::string_view value) : value_(value) {}
    bool TryGetValue(std::string_view, std::string& value) const override {
        value = value_;
        return true;
    }

private:
    std::string value_;
};

using CE = ConfigExtensions;

// A host address read from the store is one the host rule accepts (an empty value names no host); a default
// is the getter's own.
void CheckHost(const std::optional<std::string>& url, std::string_view text) {
    if (url && !url->empty() && *url == text) {
        Fuzz::Check(CE::IsAcceptedHostUrl(text), "a getter handed out a host address the host rule refuses");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    const std::string_view text = Fuzz::AsText(data, size);
    const SameValueStore store(text);
    const Testing::FakeSegmentQuery segments{0, 3, 7, 12, -1, 2147483647};

    CheckHost(CE::GetServicesUrl(&store), text);
    CheckHost(CE::GetGeneralAccountUrl(&store), text);
    CheckHost(CE::GetCredentialsUrl(&store), text);
    CheckHost(CE::GetWordDefinitionsUrl(&store), text);
    CheckHost(CE::GetTournamentsBaseUrl(&store), text);
    CheckHost(CE::GetTeamsBaseUrl(&store), text);
    CheckHost(CE::GetLeaderboardsUrl(&store), text);
    CheckHost(std::optional<std::string>(CE::GetUserProfileDatabaseUrl(&store)), text);

    static_cast<void>(CE::IsAnyPlayerSegment(&store, "key", segments, false));
    std::optional<std::string> value;
    for (const char separator : {',', ';', '|'}) {
        static_cast<void>(CE::TryGetSegmentedValue(&store, "key", segments, value, separator));
    }
    static_cast<void>(CE::GetSegmentedInt(&store, "key", segments, -1));
    static_cast<void>(CE::GetMinVoteToStoreReview(&store, segments));
    static_cast<void>(CE::IsGoogleReviewEnabled(&store, segments));

    CE::AdUnits units;
    if (CE::TryParseAdUnits(text, units)) {
        for (const auto& unit : units) {
            Fuzz::Check(Globalization::Unicode::Utf16Length(unit) == 16,
                        "an accepted ad-unit list holds a unit that is not 16 UTF-16 units long");
        }
    }
    static_cast<void>(CE::GetAndroidRvAdUnits(&store));
    static_cast<void>(CE::GetAndroidBannerAdUnits(&store));

    static_cast<void>(CE::GetTeamsUnlockLevel(&store));
    static_cast<void>(CE::GerPreloaderContactSupportShowDelay(&store));
    static_cast<void>(CE::GetSendLogsOnPreloaderSupport(&store));
    static_cast<void>(CE::GetRvOverrideMultiplier(&store));
    static_cast<void>(CE::GetLevelCompletedNextButtonDelaySeconds(&store));
    static_cast<void>(CE::GetWordNotificationDelay(&store));
    static_cast<void>(CE::GetUidSecretKey(&store));
    static_cast<void>(CE::GetPoImagesFolder(&store));
    static_cast<void>(CE::GetLobbyBottomBarUrl(&store));
    static_cast<void>(CE::GetCoreGameFeaturesDropdownOrder(&store, "a,b,c"));
    static_cast<void>(CE::GetCoreGameFeaturesDropdownOrder(nullptr, text));
    return 0;
}
