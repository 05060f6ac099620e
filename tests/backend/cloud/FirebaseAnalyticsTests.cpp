// Analytics forwarding of the cloud client: the blacklist, the queue of events logged before the start-up,
// the snapshot cut into "chunk_N" parameters, typed parameters and the parameter-count error.

#include "CloudClientTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>

namespace Corvella::Cloud::Testing {
namespace {

using Analytics::AnalyticsParameter;
using ::testing::ElementsAre;

// Reduces events to their names in logged order, so a test can compare the whole sequence at once.
std::vector<std::string> Names(const std::vector<LoggedAnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event.Name);
    }
    return names;
}

class FirebaseAnalyticsTest : public CloudClientTest {};

TEST_F(FirebaseAnalyticsTest, EventsBeforeTheStartUpAreReplayedOnceInOrder) {
    client_->LogEvent("first", {});
    client_->LogEvent("word_found", {});
    client_->LogEvent("second", {{"level", std::int64_t{3}}});
    // Three events were logged but two are queued: the blacklist applies before queuing, so
    // "word_found" takes no place in the queue.
    EXPECT_EQ(client_->QueuedEventCount(), 2u);
    EXPECT_TRUE(app_->Analytics().Events().empty());

    Initialize();
    // Logged after the start-up, this event must come behind the replayed ones. The exact list
    // also shows that the replay sent neither of them twice.
    client_->LogEvent("third", {});
    const auto events = app_->Analytics().Events();
    EXPECT_THAT(Names(events), ElementsAre("first", "second", "third"));
    EXPECT_EQ(client_->QueuedEventCount(), 0u);
    // The start-up's own settings.
    EXPECT_EQ(app_->Analytics().CollectionEnabled(), true);
    EXPECT_EQ(app_->Analytics().SessionTimeout(), std::chrono::minutes(30));
    EXPECT_EQ(app_->Analytics().UserId(), "local-user");
    EXPECT_EQ(app_->Analytics().UserProperties().at("install_ts"), "1600000000");
    EXPECT_EQ(app_->Analytics().Consent().at(ConsentType::AdPersonalization), ConsentStatus::Granted);
}

TEST_F(FirebaseAnalyticsTest, TheUserIdAndPropertiesReachTheAnalyticsOfTheStartedClient) {
    Initialize();
    Analytics::AnalyticsExtensions::SetUserId(*client_, std::string("cloud-user"));
    client_->SetUserProperty("farm_name", std::string("Villa"));
    client_->SetUserProperty("level", std::string("12"));
    EXPECT_EQ(app_->Analytics().UserId(), "cloud-user");
    EXPECT_EQ(app_->Analytics().UserProperties().at("farm_name"), "Villa");
    EXPECT_EQ(app_->Analytics().UserProperties().at("level"), "12");

    // An empty optional removes the property rather than storing an empty text, hence the count of
    // 0.
    client_->SetUserProperty("farm_name", std::optional<std::string>());
    EXPECT_EQ(app_->Analytics().UserProperties().count("farm_name"), 0u) << "a farm that became none is removed";
}

TEST_F(FirebaseAnalyticsTest, BlacklistedAndNamelessEventsAreNeverForwarded) {
    // SetUp has already built a client, so it is stopped first and the next one is built with the
    // new blacklist in place.
    Stop();
    // The doubled comma leaves an empty entry, which must not upset the entries around it.
    // "word_found" and "gae_tooltip_shown" are not in this list and are held back as well, so the
    // configured names add to others the client already blocks.
    config_->blacklist = "custom_one,,level_won";
    Start();
    Initialize();
    for (const char* name : {"word_found", "gae_tooltip_shown", "custom_one", "level_won", ""}) {
        client_->LogEvent(name, {});
    }
    // Names are compared with their case, so this spelling gets through although "word_found" is
    // blocked.
    client_->LogEvent("Word_Found", {});
    EXPECT_THAT(Names(app_->Analytics().Events()), ElementsAre("Word_Found"));
}

TEST_F(FirebaseAnalyticsTest, TheSnapshotIsCutIntoChunksOf99Characters) {
    Initialize();
    // The lengths sit around the limit: 99 fills one chunk, 100 spills a single character into a
    // second, 200 gives 99 + 99 + 2, and an empty snapshot yields no chunk at all.
    const struct {
        std::size_t packedLength;
        std::vector<std::size_t> chunks;
    } cases[] = {{200, {99, 99, 2}}, {99, {99}}, {100, {99, 1}}, {0, {}}};
    for (const auto& c : cases) {
        packed_ = std::string(c.packedLength, 'q');
        // Clearing the events keeps the check for exactly one event valid in later rounds, since
        // the same app serves every case.
        app_->Analytics().ClearEvents();
        client_->LogEvent("level_started", {{"level", std::int64_t{4}}});
        const auto events = app_->Analytics().Events();
        ASSERT_EQ(events.size(), 1u);
        const auto& parameters = events[0].Parameters;
        // The extra one is the event's own "level", which must follow the chunks: for 200
        // characters that makes 3 + 1 = 4 parameters.
        ASSERT_EQ(parameters.size(), c.chunks.size() + 1) << c.packedLength;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(parameters[i].Name, "chunk_" + std::to_string(i));
            EXPECT_EQ(std::get<std::string>(parameters[i].Value).size(), c.chunks[i]) << c.packedLength;
        }
        EXPECT_EQ(parameters.back().Name, "level");
    }
}

TEST_F(FirebaseAnalyticsTest, AdEventsCarryNoSnapshot) {
    Initialize();
    // packed_ still has its default 200 characters, so a snapshot attached by mistake would show
    // up as chunk parameters in the exact comparison below.
    client_->LogEvent("ad_shown", {{"placement", std::string("lobby")}});
    const auto events = app_->Analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0].Parameters, ElementsAre(AnalyticsEventParameter{"placement", std::string("lobby")}));
}

TEST_F(FirebaseAnalyticsTest, ParametersAreTypedAndTimeStampsGoAsText) {
    Initialize();
    // With an empty packed snapshot there are no chunks, so the list below holds the event's own
    // parameters alone.
    packed_.clear();
    client_->LogEvent("level_ended", {{"starts_at", std::int64_t{1700000000}},
                                      {"level", std::int64_t{7}},
                                      {"won", true},
                                      {"load_seconds", 1.25},
                                      {"", std::string("dropped")},
                                      {"farm", std::string("barn")}});
    const auto events = app_->Analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    // The integer under "starts_at" becomes text while "level" stays a number, so the name
    // decides. The flag is sent as the integer 1, and the parameter with the empty name is left
    // out without disturbing the order of the rest.
    EXPECT_THAT(events[0].Parameters, ElementsAre(AnalyticsEventParameter{"starts_at", std::string("1700000000")},
                                                  AnalyticsEventParameter{"level", std::int64_t{7}},
                                                  AnalyticsEventParameter{"won", std::int64_t{1}},
                                                  AnalyticsEventParameter{"load_seconds", 1.25},
                                                  AnalyticsEventParameter{"farm", std::string("barn")}));
}

TEST_F(FirebaseAnalyticsTest, MoreThan25ParametersAreLoggedAsAnErrorAndSentAllTheSame) {
    Initialize();
    // Three full chunks count towards the limit: with 22 parameters the event has exactly 25 and
    // passes quietly, and one more makes 26 and logs the error.
    packed_ = std::string(99 * 3, 'q');
    std::vector<AnalyticsParameter> parameters;
    for (int i = 0; i < 22; ++i) {
        parameters.push_back({"p" + std::to_string(i), std::int64_t{i}});
    }
    client_->LogEvent("big_event", parameters);
    EXPECT_FALSE(Logged("Too many parameters"));
    parameters.push_back({"p22", std::int64_t{22}});
    client_->LogEvent("big_event", parameters);
    EXPECT_TRUE(
        Logged(R"([ANALYTICS ERROR] Too many parameters in event "big_event" /. Fix it with the BI department)"));
    // Both events arrive, so the error is a report and does not hold the event back.
    EXPECT_EQ(app_->Analytics().Events().size(), 2u);
}

TEST_F(FirebaseAnalyticsTest, ADebugBuildNeverSendsEvents) {
    // The client shares this object, so the change reaches it although SetUp built it earlier; it
    // has to come before Initialize, which applies the collection setting checked below.
    appInfo_->release = false;
    Initialize();
    client_->LogEvent("level_started", {});
    EXPECT_TRUE(app_->Analytics().Events().empty());
    EXPECT_EQ(app_->Analytics().CollectionEnabled(), false);
}

TEST_F(FirebaseAnalyticsTest, TheSnapshotCarriesTheEventsOwnIdAlsoForAnEventQueuedBeforeTheStart) {
    // The different first and last bytes reveal a change in byte order: the expected text is "ab",
    // 28 zeros and "01", 32 digits in all.
    Guid::Bytes bytes{};
    bytes[0] = 0xab;
    bytes[15] = 0x01;
    const Analytics::AnalyticsEventDto queued("level_started", Guid(bytes), UtcTime{}, {});
    // Logged before the start-up, so the event waits in the queue; its id must survive the wait
    // instead of being replaced on replay.
    client_->LogEvent(Analytics::AnalyticsEvent(queued));
    Initialize();
    EXPECT_EQ(Json::JsonText::Parse(lastSnapshot_).at("xguid"), "ab000000000000000000000000000001");

    const std::string name = "level_won";
    const Analytics::AnalyticsEvent later(name, {});
    // The event made its own id when it was built, and the snapshot must carry that one, not a
    // second id made while sending.
    client_->LogEvent(later);
    EXPECT_EQ(Json::JsonText::Parse(lastSnapshot_).at("xguid"), later.Xguid().ToHex());
}

TEST_F(FirebaseAnalyticsTest, TheSnapshotDescribesPlayerDeviceAndEvent) {
    player_->items[1] = 250;             // coins
    // This amount does not fit in 32 bits, which is why item amounts are 64-bit.
    player_->items[37] = 63'900'000'000; // no-ads expiry long after "now"
    Initialize();
    // Waits for the sign-in to end before the snapshot is built, as the user part is expected to
    // carry DeviceId as its fire_id.
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    const auto snapshot = Json::JsonText::Parse(client_->BuildEventDataJson("level_started", std::string(32, 'b')));
    EXPECT_EQ(snapshot.at("xguid"), std::string(32, 'b'));
    EXPECT_EQ(snapshot.at("static").at("DeviceModel"), "Pixel Test");
    EXPECT_EQ(snapshot.at("static").at("Platform"), "android");
    EXPECT_EQ(snapshot.at("settings").at("SoundOn"), true);
    EXPECT_EQ(snapshot.at("user").at("fire_id"), DeviceId);
    EXPECT_EQ(snapshot.at("user").at("Coins_amount"), 250);
    // The value is worked out from the stored expiry, not copied like the coins above: an amount
    // of 63,900,000,000 is expected to come out as 1.
    EXPECT_EQ(snapshot.at("user").at("NoAdsDays_amount"), 1);
    EXPECT_EQ(snapshot.at("user").at("Lives_amount"), 5);

    // The "session" event is treated differently: the id passed in is left out, and the static
    // part gains hardware details such as "ram".
    const auto session = Json::JsonText::Parse(client_->BuildEventDataJson("session", std::string(32, 'c')));
    EXPECT_FALSE(session.contains("xguid"));
    EXPECT_TRUE(session.at("static").contains("ram"));
    EXPECT_TRUE(session.at("static").contains("graphic_device"));
}

} // namespace
} // namespace Corvella::Cloud::Testing
