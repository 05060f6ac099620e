// Player segments as the remote configuration and the segment service send them: the "segments" data set
// (definitions with their property expressions) and the service's answer (server segments and BI
// properties), both read in the field-based flavour, registered by the application's collection over the
// game's property kinds and the product's (over a player record and profile, and the three features' sources:
// one found, one found only after parsing, one never) and evaluated. The input is the data set, a NUL byte, then
// the answer.
//
// Expression text that does not follow the grammar makes an always-false segment and arguments a kind does
// not accept drop their term: neither may escape as an error. Whatever was registered answers the membership
// questions and the "user_segments" event.

#include "FuzzSupport.h"

#include "tests/features/segments/app/SegmentAppTestSupport.h"
#include "tests/player/profile/ProfileTestSupport.h"

#include "features/segments/BiSegmentInfoDto.h"
#include "features/segments/SegmentConfig.h"
#include "features/segments/SegmentPropertyExpressionParser.h"
#include "features/segments/app/SegmentCollection.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/json/Json.h"
#include "framework/logging/NullLogger.h"
#include "store/segments/SegmentPropertyCollectionAppExtensions.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <vector>

using namespace Corvella;
using namespace Corvella::Segments;

namespace {

template <typename T> std::optional<T> Read(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return Json::FieldBased::FromJson<T>(text);
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
        return std::nullopt;
    }
}

class Context final : public ISegmentExpressionContext {
public:
    UtcTime UtcNow() const override { return Testing::AppTestNow(); }
};

class FuzzPass final : public Store::ISegmentPassSource {
public:
    bool IsPass() const override { return true; }
};

class FuzzPiggy final : public Store::ISegmentPiggySource {
public:
    std::int32_t NumberOfPurchases() const override { return 2; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 2);
    const auto config = Read<SegmentConfig>(parts[0]);
    const auto answer = parts.size() > 1 ? Read<BiSegmentInfoDto>(parts[1]) : std::nullopt;

    Tillora::Testing::ProfileFixture profile;
    profile.record->Vars().SetValue("joinedToMailingList", std::string("y"));
    std::shared_ptr<Tillora::Player> oldPlayer = std::move(profile.profile);
    oldPlayer->Initialize(profile.record);
    auto biProperties = std::make_shared<BiPropertyCollection>();
    auto properties = std::make_shared<SegmentPropertyExpressionFactory>(64, 4096);
    const auto pass = std::make_shared<FuzzPass>();
    const auto piggy = std::make_shared<FuzzPiggy>();
    auto piggyAsked = std::make_shared<int>(0);
    Store::SegmentPropertyCollectionAppExtensions::InitSegmentProperties(
        *properties, profile.record, oldPlayer, std::make_shared<Testing::FakeAppInfo>(), biProperties,
        [pass]() -> std::shared_ptr<const Store::ISegmentPassSource> { return pass; },
        [piggy, piggyAsked]() -> std::shared_ptr<const Store::ISegmentPiggySource> {
            return ++*piggyAsked > 1 ? piggy : nullptr;
        },
        []() -> std::shared_ptr<const Store::ISegmentVipSource> { return nullptr; }, nullptr);
    auto clock = std::make_shared<ManualClock>(Testing::AppTestNow());
    auto segments = std::make_shared<SegmentCollection>(
        std::make_shared<Testing::FakeAppInfo>(), std::make_shared<Testing::SingleRecordProvider<SegmentConfig>>(),
        std::make_shared<Testing::ScriptedSegmentApi>(), properties, biProperties, false, clock,
        Logging::NullLoggerFactory::Instance());

    const std::vector<std::optional<PredefinedSegmentDto>> noServerSegments;
    const std::vector<std::optional<BiPropertyDto>> noProperties;
    const auto& server = answer && answer->segments ? *answer->segments : noServerSegments;
    const auto& bi = answer && answer->properties ? *answer->properties : noProperties;
    Analytics::RecordingAnalyticsProvider analytics;
    // A definition whose property kind fails is reported and skipped by the collection, never thrown.
    segments->Reset(&analytics, config ? &*config : nullptr, server, bi);

    // Each expression on its own, as the grammar reads it: any text gives a segment.
    const Context context;
    if (config && config->segments) {
        for (const auto& definition : *config->segments) {
            if (!definition) {
                continue;
            }
            try {
                const auto segment = SegmentPropertyExpressionParser::ParseSegment(
                    definition->Id(), definition->Name(), definition->Priority(), definition->Expression(),
                    properties.get());
                Fuzz::Check(segment != nullptr, "an expression gave no segment");
                static_cast<void>(segment->Evaluate(context));
            } catch (const InvalidDataException& error) {
                Fuzz::Refused(error);
            }
        }
    }

    std::vector<std::int32_t> ids;
    for (const auto& segment : segments->Segments()) {
        ids.push_back(segment->Id());
        static_cast<void>(segments->IsPlayerSegment(segment->Id()));
    }
    static_cast<void>(segments->IsPlayerSegmentAny(ids));
    static_cast<void>(segments->IsPlayerSegmentAll(ids));
    segments->SendSegmentsEvent(analytics);
    segments->Dispose();
    return 0;
}
