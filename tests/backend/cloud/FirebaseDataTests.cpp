// The cloud client's records over the SQLite-backed stand-in: user data in the shards with the legacy
// fallback, gifts and inbox messages keyed by id, profiles, push tokens and opened notifications, and the
// inbox polling service.

#include "CloudClientTestSupport.h"

#include "backend/cloud/FirebaseJsonExtensions.h"
#include "backend/cloud/InboxMessagesService.h"

#include "framework/core/TimerQueue.h"

#include <gmock/gmock.h>

namespace Corvella::Cloud::Testing {
namespace {

using ::testing::ElementsAre;

// Stores and reads records through client_, then looks at the database nodes directly with
// ReadNode and WriteNode, so that what the client reports is checked against what was stored. The
// helpers cover the usual opening, a start plus a sign-in, and the path below which the device
// user's records lie.
class FirebaseDataTest : public CloudClientTest {
protected:
    // Initialize has to come first, since signing in on a client that isn't initialized throws
    // InvalidOperationException. No provider answer is prepared here, so the session runs under
    // DeviceId, the id UserPath builds on.
    void SignIn() {
        Initialize();
        GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    }
    std::string UserPath(const std::string& rest) const { return std::string("users/") + DeviceId + "/" + rest; }
};

TEST_F(FirebaseDataTest, AUserRecordRoundTripsThroughTheShardAndSurvivesARestart) {
    SignIn();
    auto record = std::make_shared<DatabaseUserDataDto>();
    // The value needs a 64-bit integer; the round trip would fail if ts passed through 32 bits on
    // the way.
    record->ts = 638'000'000'000'000'000;
    record->level = 31;
    record->data = "H4sIAAAA";
    record->original_uid = "first";
    GetResult(client_->PushUserDataAsync(record, CancellationToken::None()));
    // The write to the shard leaves databaseVersion at 1; a player still read from the legacy
    // database has 0.
    EXPECT_EQ(player_->databaseVersion, 1);

    Stop();
    Start();
    // The comma operator finishes Initialize before AuthenticateAsync is called. The record has to
    // arrive with the sign-in result itself, as nothing here reads it separately.
    const auto result = (Initialize(), GetResult(client_->AuthenticateAsync(CancellationToken::None())));
    ASSERT_NE(result->UserData(), nullptr);
    EXPECT_EQ(result->UserData()->level, 31);
    EXPECT_EQ(result->UserData()->ts, 638'000'000'000'000'000);
    EXPECT_EQ(result->UserData()->data, "H4sIAAAA");
}

TEST_F(FirebaseDataTest, ObjectTextIsStoredAsAnObjectAndOtherTextAsAString) {
    SignIn();
    // Without a key the text goes to the node itself, so its level can be read at data/level. With
    // the key g1 it goes one step lower, to notes/g1.
    GetResult(client_->PushUserDataAsync("data", std::nullopt, R"({"level":3})", false, CancellationToken::None()));
    GetResult(client_->PushUserDataAsync("notes", std::string("g1"), R"(ab"c)", false, CancellationToken::None()));

    EXPECT_EQ(ReadNode(UsersShard(DeviceId), UserPath("data/level")), "3");
    // The node holds JSON, so ab"c is read back with quotes and an escape. ReadNodeText turns that
    // form into the original text again.
    EXPECT_EQ(ReadNode(UsersShard(DeviceId), UserPath("notes/g1")), R"("ab\"c")");
    EXPECT_EQ(FirebaseJsonExtensions::ReadNodeText(ReadNode(UsersShard(DeviceId), UserPath("notes/g1"))), R"(ab"c)");
}

TEST_F(FirebaseDataTest, APlayerNotYetInAShardReadsTheLegacyRecordUntilTheFirstWrite) {
    // The shard is left empty, so level 40 can come from nowhere but the fallback. Reading through
    // it must not count as a move: databaseVersion stays 0 until a push.
    WriteNode(appInfo_->FirebaseUsersDatabaseUrl(), UserPath("data"), R"({"level":40})");
    Initialize();
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    ASSERT_NE(result->UserData(), nullptr);
    EXPECT_EQ(result->UserData()->level, 40);
    EXPECT_EQ(player_->databaseVersion, 0);

    auto record = std::make_shared<DatabaseUserDataDto>();
    record->level = 41;
    GetResult(client_->PushUserDataAsync(record, CancellationToken::None()));
    EXPECT_EQ(player_->databaseVersion, 1);
    // The legacy record stays as it was; the shard holds the new one.
    EXPECT_EQ(ReadNode(appInfo_->FirebaseUsersDatabaseUrl(), UserPath("data/level")), "40");
    EXPECT_EQ(ReadNode(UsersShard(DeviceId), UserPath("data/level")), "41");
}

TEST_F(FirebaseDataTest, GiftsComeOnePerChildInNodeOrderWhateverTheirTextsHold) {
    SignIn();
    // The braces and the escaped quote sit inside string values, so splitting the object by
    // counting braces would cut g1 after "a }". The guid "x" inside g2 must lose to the child's
    // key, because the key is what a removal addresses.
    WriteNode(appInfo_->FirebaseGiftsDatabaseUrl(), std::string("gifts/") + DeviceId,
              R"({"g1":{"text":"a } brace","giftType":1,"createdAt":10},"g2":{"text":"quote \" and {","guid":"x"}})");
    const auto gifts = GetResult(client_->GetGiftsAsync(CancellationToken::None()));
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].guid, "g1");
    EXPECT_EQ(gifts[0].text, "a } brace");
    EXPECT_EQ(gifts[0].giftType, GiftType::InviteBonus);
    EXPECT_EQ(gifts[1].guid, "g2");
    EXPECT_EQ(gifts[1].text, "quote \" and {");

    GetResult(client_->RemoveGiftAsync("g1", CancellationToken::None()));
    // An empty id completes without an error and removes nothing: of two gifts, one is left after
    // both calls. Used as a path it would name the parent node of the gifts.
    GetResult(client_->RemoveGiftAsync("", CancellationToken::None()));
    const auto left = GetResult(client_->GetGiftsAsync(CancellationToken::None()));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].guid, "g2");
    // An id that would read as a path is refused, never removes the whole node.
    EXPECT_THROW(GetResult(client_->RemoveGiftAsync("../g2", CancellationToken::None())), ArgumentException);
    EXPECT_EQ(GetResult(client_->GetGiftsAsync(CancellationToken::None())).size(), 1u);
}

TEST(FirebaseJsonExtensionsTest, KeyedObjectsBecomeArraysOfTheirChildren) {
    // Missing text, empty text and a JSON null all mean no children. The case with two children
    // lists b before a to show that the order of the text is kept, not sorted. The child 5 is
    // dropped, as a number can't carry a guid.
    const struct {
        const char* name;
        std::optional<std::string> raw;
        std::vector<std::string> guids;
    } cases[] = {
        {"nothing", std::nullopt, {}},
        {"empty text", std::string(), {}},
        {"null node", std::string("null"), {}},
        {"two children", std::string(R"({"b":{"n":1},"a":{"n":2}})"), {"b", "a"}},
        {"non-object child skipped", std::string(R"({"a":5,"b":{}})"), {"b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> guids;
        for (const auto& value : FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues(c.raw)) {
            // at throws when the key is missing, and none of the inputs contains a guid, so this
            // also proves that the conversion adds the child's key to the value.
            guids.push_back(value.at("guid").get<std::string>());
        }
        EXPECT_EQ(guids, c.guids) << c.name;
    }
    // Valid JSON that isn't an object and text cut off in the middle both throw, unlike "null", so
    // a caller can tell a broken answer from an empty node.
    EXPECT_THROW(FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues(std::string("[1,2]")), FormatException);
    EXPECT_THROW(FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues(std::string("{\"a\":")), FormatException);
}

TEST_F(FirebaseDataTest, SignedOutReadsAreEmptyAndWritesDoNothing) {
    // Initialized but not signed in, so there is no user id to build a path from. Reads answer
    // with an empty list or nullopt, and the push completes without throwing; the log line shows
    // that it was dropped.
    Initialize();
    EXPECT_TRUE(GetResult(client_->GetGiftsAsync(CancellationToken::None())).empty());
    EXPECT_TRUE(GetResult(client_->GetUserInboxMessagesAsync(CancellationToken::None())).empty());
    EXPECT_EQ(GetResult(client_->GetUserProfileAsync("someone", CancellationToken::None())), std::nullopt);
    GetResult(client_->PushUserDataAsync("data", std::nullopt, "{}", false, CancellationToken::None()));
    EXPECT_TRUE(Logged("[Firebase] User is not signed-in. Operation will be cancelled."));
    EXPECT_EQ(client_->CachedUserId(), std::nullopt);
}

TEST_F(FirebaseDataTest, AnotherUsersProfileIsReadFromItsShardWithoutMovingTheCache) {
    SignIn();
    // The shard follows the user being read, not the one signed in: "ab" sums to 97 + 98 = 195,
    // and 195 modulo 20 gives shard 15.
    WriteNode(FirebaseApi::FormatShardUrl(config_->profileUrl, FirebaseApi::GetShardIndex("ab")), "users/ab",
              R"({"user_name":"Ann","level":88,"avg_genius_points":1.5})");
    const auto profile = GetResult(client_->GetUserProfileAsync("ab", CancellationToken::None()));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->user_name, "Ann");
    EXPECT_EQ(profile->level, 88);
    EXPECT_EQ(client_->CachedUserId(), DeviceId);
    EXPECT_EQ(GetResult(client_->GetUserProfileAsync("nobody", CancellationToken::None())), std::nullopt);
}

TEST_F(FirebaseDataTest, APushTokenBeforeSignInIsAnnouncedAtOnceAndStoredAfterIt) {
    // The token arrives before the client is initialized, so Initialize has to pick it up. Storing
    // it needs a user id for the path, which is why the node stays empty until the sign-in has
    // finished.
    app_->Messaging().DeliverToken("tok-1");
    Initialize();
    EXPECT_THAT(publisher_->pushTokens, ElementsAre("tok-1"));
    const std::string tokenPath = std::string("users/") + DeviceId + "/fcmTokens/tok-1";
    EXPECT_EQ(ReadNode(appInfo_->FirebaseInternalDatabaseUrl(), tokenPath), std::nullopt);

    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    EXPECT_EQ(ReadNode(appInfo_->FirebaseInternalDatabaseUrl(), tokenPath), "\"Pixel Test\"");
    // Signed in: a new token is stored at once.
    app_->Messaging().DeliverToken("tok-2");
    EXPECT_NE(ReadNode(appInfo_->FirebaseInternalDatabaseUrl(), std::string("users/") + DeviceId + "/fcmTokens/tok-2"),
              std::nullopt);
}

TEST_F(FirebaseDataTest, OnlyNotificationsThePlayerOpenedRaiseMessageReceived) {
    Initialize();
    std::vector<std::string> opened;
    auto subscription =
        client_->MessageReceived().Subscribe([&](IFirebaseApi&, const FirebaseMessageReceivedEventArgs& e) {
            // Notes the id and the value under k, or "-" without data, so one list shows both
            // which messages came through and that missing data is accepted.
            opened.push_back(e.Message.MessageId + ":" + (e.Data ? e.Data->at("k") : "-"));
        });
    // The third field tells whether the player opened the notification. It is false for m1, which
    // must not appear, and true for m3, which must appear even without data.
    app_->Messaging().DeliverMessage({"m1", "srv", false, std::map<std::string, std::string>{{"k", "v"}}});
    app_->Messaging().DeliverMessage({"m2", "srv", true, std::map<std::string, std::string>{{"k", "w"}}});
    app_->Messaging().DeliverMessage({"m3", "srv", true, std::nullopt});
    EXPECT_THAT(opened, ElementsAre("m2:w", "m3:-"));
}

// Runs the polling service against time moved by hand: Advance replaces the waiting, so the
// intervals can be checked to the second without sleeping.
class InboxMessagesServiceTest : public FirebaseDataTest {
protected:
    std::shared_ptr<InboxMessagesService> MakeService() {
        return std::make_shared<InboxMessagesService>(client_, config_, publisher_, log_.first);
    }
    void StoreMessages() {
        WriteNode(
            UsersShard(DeviceId), UserPath("inbox/messages"),
            R"({"m1":{"cta":"Teams","action":"UserKicked","msg":"bye }","createdAt":1},"m2":{"cta":"Shop","msg":"hi"}})");
    }

    // timers_ is built from this clock, and members are initialized in the order of their
    // declaration, so the clock has to stay first.
    std::shared_ptr<ManualClock> timerClock_ = std::make_shared<ManualClock>();
    ManualTimerQueue timers_{timerClock_};
};

TEST_F(InboxMessagesServiceTest, PollsEveryTwentySecondsUntilAMessageIsMarkedViewed) {
    SignIn();
    StoreMessages();
    const TimerQueueScope scope(timers_);
    auto service = MakeService();
    CancellationTokenSource stop;
    // The first poll runs inside Initialize: both ids are published before the clock has moved.
    service->Initialize(stop.Token());
    EXPECT_THAT(publisher_->inbox, ElementsAre("m1", "m2"));

    // Nothing new comes at 19 seconds; at 20 the second poll publishes both ids again, because a
    // poll sends what is stored without leaving out what it sent before.
    timers_.Advance(std::chrono::seconds(19));
    EXPECT_EQ(publisher_->inbox.size(), 2u);
    timers_.Advance(std::chrono::seconds(1));
    EXPECT_THAT(publisher_->inbox, ElementsAre("m1", "m2", "m1", "m2"));

    // Viewing removes the stored node, and that is what silences the message: the next poll adds
    // m2 alone, which makes five entries.
    service->SetInboxMessageAsViewed("m1");
    EXPECT_EQ(ReadNode(UsersShard(DeviceId), UserPath("inbox/messages/m1")), std::nullopt);
    timers_.Advance(std::chrono::seconds(20));
    EXPECT_THAT(publisher_->inbox, ElementsAre("m1", "m2", "m1", "m2", "m2"));

    // Cancellation ends the loop, logged once; nothing polls afterwards.
    stop.Cancel();
    // Forty seconds cover two more intervals, so a loop still alive would bring the count from
    // five to seven.
    timers_.Advance(std::chrono::seconds(40));
    EXPECT_EQ(publisher_->inbox.size(), 5u);
    EXPECT_TRUE(Logged("[InboxMessages] couldn't retrieved at this time"));
}

TEST_F(InboxMessagesServiceTest, AReadErrorEndsThePollingForGood) {
    SignIn();
    StoreMessages();
    const TimerQueueScope scope(timers_);
    auto service = MakeService();
    // The failure covers just the poll made by Initialize, which must not throw, and is lifted
    // straight after. The next 60 seconds hold three intervals with working reads, so the empty
    // inbox shows that the loop doesn't retry.
    app_->Store().SetReadFailure("offline");
    service->Initialize();
    app_->Store().SetReadFailure(std::nullopt);
    timers_.Advance(std::chrono::seconds(60));
    EXPECT_TRUE(publisher_->inbox.empty());
    EXPECT_TRUE(Logged("[InboxMessages] couldn't retrieved at this time"));
}

TEST_F(InboxMessagesServiceTest, WithTheFlagOffNeitherPollingNorRemovalHappens) {
    SignIn();
    StoreMessages();
    // Switched off before the service is made and started. The node of m1 must then survive being
    // marked as viewed, and three intervals must pass without a publication.
    config_->inboxEnabled = false;
    const TimerQueueScope scope(timers_);
    auto service = MakeService();
    service->Initialize();
    service->SetInboxMessageAsViewed("m1");
    timers_.Advance(std::chrono::seconds(60));
    EXPECT_TRUE(publisher_->inbox.empty());
    EXPECT_NE(ReadNode(UsersShard(DeviceId), UserPath("inbox/messages/m1")), std::nullopt);
}

} // namespace
} // namespace Corvella::Cloud::Testing
