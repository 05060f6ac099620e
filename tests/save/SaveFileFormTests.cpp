// The file forms the reader accepts, what a save writes, and where it reads from.

#include "save/SaveTestSupport.h"

#include "framework/common/Base64.h"

namespace Corvella::Tillora::Save::Testing {
namespace {

using Engine::LogType;

// Comparing the whole text pins the member order and the absence of spaces as well as the values.
// The fixture's player, with value 7, was registered before the farm and so comes first.
TEST_F(SaveManagerTest, Save_WritesCompactGzipJsonWithMembersInRegistrationOrderAndTicksLast) {
    manager->Register(std::make_shared<FakeSaveable>("farm", 3));
    manager->SaveLocal();

    const std::string bytes = ReadBytes(SavePath());
    ASSERT_TRUE(GzipCodec::HasGzipHeader(bytes));
    std::string json;
    ASSERT_EQ(GzipCodec::Decompress(bytes, json, 1 << 20), GzipCodec::Status::Ok);
    const std::int64_t ticks = PlayerTime::ToTicks(clock->UtcNow());
    EXPECT_EQ(json, R"({"player":{"value":7},"farm":{"value":3},"ts":)" + std::to_string(ticks) + "}");
}

struct FileForm {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    std::string (*encode)(const std::string& json);
};

TEST_F(SaveManagerTest, LoadSave_ReadsTheSameSaveFromEveryFileForm) {
    const std::string json = R"({"player":{"value":11},"ts":638000000000000000})";
    const FileForm forms[] = {
        {"gzip", [](const std::string& j) { return Gzip(j); }},
        {"plain JSON", [](const std::string& j) { return j; }},
        {"Base64 of gzip", [](const std::string& j) { return Base64::Encode(Gzip(j)); }},
        {"Base64 of JSON", [](const std::string& j) { return Base64::Encode(j); }},
        {"legacy data holding Base64 gzip",
         [](const std::string& j) { return R"({"data":")" + Base64::Encode(Gzip(j)) + "\"}"; }},
        {"legacy data holding an object", [](const std::string& j) { return R"({"data":)" + j + "}"; }},
    };
    for (const FileForm& form : forms) {
        SCOPED_TRACE(form.name);
        // Each form overwrites the same file and is then read through a reopened manager, so no
        // value from the previous form can pass for a fresh load.
        WriteBytes(SavePath(), form.encode(json));
        EXPECT_EQ(ReopenedPlayerValue(), 11);
        EXPECT_EQ(PlayerTime::ToTicks(manager->LastSaveTs()), 638000000000000000);
        EXPECT_EQ(manager->LastLoadError(), "");
        EXPECT_TRUE(manager->IsSavePresentOnStart());
    }
    // The log gathers messages over the whole loop, so this shows that at least one form gave the
    // warning, not which one.
    EXPECT_TRUE(log->Contains(LogType::Warning, "[SaveManager] Legacy save format"));
}

TEST_F(SaveManagerTest, LoadSave_ReportsWhyThereIsNoSave) {
    struct Case {
        const char* name;
        std::optional<std::string> content; // none: no file
        const char* error;
    };
    // The array is valid JSON but still counts as a parse error, because a save has to be an
    // object. The damaged file keeps its first 12 bytes, enough for the 10-byte gzip header, so it
    // is recognised as gzip and fails while being unpacked.
    const Case cases[] = {
        {"no file", std::nullopt, "NoSaveFile"},
        {"three bytes", std::string("{}x"), "ParseError"},
        {"an array", std::string("[1,2,3]"), "ParseError"},
        {"legacy data holding a number", std::string(R"({"data":5})"), "Invalid save format"},
        {"damaged gzip", Gzip(R"({"player":{}})").substr(0, 12), "The gzip data is damaged or incomplete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the save and its ".corrupt" neighbour are removed, so nothing left by one case can
        // influence the next.
        std::filesystem::remove(SavePath());
        std::filesystem::remove(SavePath().string() + ".corrupt");
        if (c.content) {
            WriteBytes(SavePath(), *c.content);
        }
        EXPECT_FALSE(Reopen().has_value());
        EXPECT_EQ(manager->LastLoadError(), c.error);
        // This flag tells whether a file was there, not whether it could be read: it is true for
        // each of the broken files too.
        EXPECT_EQ(manager->IsSavePresentOnStart(), c.content.has_value());
    }
}

TEST_F(SaveManagerTest, Ticks_FollowTheTimestampAndTheFirstRun) {
    // A first run writes "ts" yet keeps the zero date.
    player->firstRun = true;
    manager->SaveLocal();
    EXPECT_TRUE(ReadSaveFile(SavePath()).contains("ts"));
    EXPECT_EQ(manager->LastSaveTs(), PlayerTime::MinDate());
    // The player still receives the real time of the save, although the manager reports the zero
    // date.
    EXPECT_EQ(player->saveTs, clock->UtcNow());

    player->firstRun = false;
    manager->SaveLocal();
    // The expected time goes through ticks and back, so that any part finer than a tick is dropped
    // before comparing.
    EXPECT_EQ(manager->LastSaveTs(), PlayerTime::FromTicks(PlayerTime::ToTicks(clock->UtcNow())));

    // Without a timestamp: no "ts", and the zero date again, both when saving and when loading.
    manager->SaveLocal({}, false);
    EXPECT_FALSE(ReadSaveFile(SavePath()).contains("ts"));
    EXPECT_EQ(manager->LastSaveTs(), PlayerTime::MinDate());
    ASSERT_TRUE(Reopen().has_value());
    EXPECT_EQ(manager->LastSaveTs(), PlayerTime::MinDate());
}

// A first run lasts the whole session; only its first save keeps the zero date, so that a long first session's
// later saves (and their cloud records) are not taken for older than any other copy.
TEST_F(SaveManagerTest, Ticks_OfAFirstRunAreRealAfterItsFirstSave) {
    player->firstRun = true;
    manager->SaveAndPushToFirebase();
    EXPECT_EQ(manager->LastSaveTs(), PlayerTime::MinDate());

    clock->Advance(std::chrono::minutes(5));
    manager->SaveLocal();
    const std::int64_t ticks = PlayerTime::ToTicks(clock->UtcNow());
    EXPECT_EQ(PlayerTime::ToTicks(manager->LastSaveTs()), ticks);
    clock->Advance(std::chrono::minutes(5));
    manager->SaveAndPushToFirebase();
    // Three saves give two pushes, since SaveLocal does not reach the cloud. The size is asserted
    // first because the lines below index both records.
    ASSERT_EQ(cloud->pushes.size(), 2u);
    // The zero date is pushed as 0 ticks. The second push, ten minutes later, carries the real
    // time.
    EXPECT_EQ(cloud->pushes[0]->ts, 0);
    EXPECT_EQ(cloud->pushes[1]->ts, PlayerTime::ToTicks(clock->UtcNow()));
}

TEST_F(SaveManagerTest, Register_SameIdTwiceKeepsTheSecondObjectInOneMember) {
    auto second = std::make_shared<FakeSaveable>("player", 99);
    manager->Register(second);
    manager->SaveLocal();

    const Json::JsonValue saved = ReadSaveFile(SavePath());
    EXPECT_EQ(saved.size(), 2u); // "player" and "ts"
    EXPECT_EQ(saved["player"]["value"], 99);
    // The replaced object is not even asked for its state.
    EXPECT_EQ(playerSaveable->saves, 0);
}

TEST_F(SaveManagerTest, Register_BeforeInitLogsAndRegistersAllTheSame) {
    // The new manager is used without Init, which is what triggers the logged error. The
    // registration must still take effect, as the saved 5 shows.
    manager = MakeManager();
    manager->Register(std::make_shared<FakeSaveable>("player", 5));
    manager->SaveLocal();
    EXPECT_TRUE(log->Contains(LogType::Error, "You are registering an object before initialization player"));
    EXPECT_EQ(ReadSaveFile(SavePath())["player"]["value"], 5);
}

TEST_F(SaveManagerTest, Save_StateOfAnObjectWithoutStateIsNull) {
    playerSaveable->hasState = false;
    manager->SaveLocal();
    EXPECT_TRUE(ReadSaveFile(SavePath())["player"].is_null());
}

// The fallback file is a source only: after the save it still holds its old text, while the new
// file appears at the save path.
TEST_F(SaveManagerTest, FallbackFile_IsReadWhenAloneAndTheNextSaveGoesToThePrivateFolder) {
    WriteBytes(FallbackPath(), R"({"player":{"value":21}})");
    EXPECT_EQ(ReopenedPlayerValue(), 21);
    manager->Register(playerSaveable);
    manager->SaveLocal();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadBytes(FallbackPath()), R"({"player":{"value":21}})");
}

// What this version does not write (a newer version's members) goes back as it was read, before "ts".
TEST_F(SaveManagerTest, Save_WritesBackTheLoadedMembersThatNoRegisteredObjectWrites) {
    WriteBytes(SavePath(), R"({"player":{"value":1},"garden":{"rows":[1,2],"name":"east"},"ts":5})");
    ASSERT_EQ(ReopenedPlayerValue(), 1);
    // Registering after the load makes the player a known member again, so its 7 replaces the
    // loaded 1. The garden has no object and is copied back, with the order inside it kept. The
    // loaded "ts" of 5 gives way to the new time.
    manager->Register(playerSaveable);
    manager->SaveLocal();
    const std::int64_t ticks = PlayerTime::ToTicks(clock->UtcNow());
    EXPECT_EQ(AppTools::UnzipFileSmart(SavePath()).value_or(""),
              R"({"player":{"value":7},"garden":{"rows":[1,2],"name":"east"},"ts":)" + std::to_string(ticks) + "}");
}

// A save whose fields sit at the top level of the file, without a member for each object. Level
// defaults to 0, which lets a test tell a record that was not loaded from one that was.
struct LegacyRecord {
    std::int32_t level = 0;
    std::string name;
};
CORVELLA_JSON_FIELDS(LegacyRecord, level, name)

TEST_F(SaveManagerTest, LoadSaveOfARecord_ReadsTheWholeFileAndIgnoresTheFallback) {
    WriteBytes(FallbackPath(), R"({"level":3,"name":"old"})");
    manager = MakeManager();
    manager->Init();
    // The fallback holds a readable level 3, so getting 0 shows that this overload did not look
    // there.
    EXPECT_EQ(manager->LoadSave<LegacyRecord>().level, 0);
    EXPECT_EQ(manager->LastLoadError(), "NoSaveFile");

    WriteBytes(SavePath(), Gzip(R"({"level":12,"name":"kept"})"));
    // The same manager finds the file written after its Init, so the record is read from disk on
    // each call, and a good load clears the earlier error.
    const LegacyRecord record = manager->LoadSave<LegacyRecord>();
    EXPECT_EQ(record.level, 12);
    EXPECT_EQ(record.name, "kept");
    EXPECT_EQ(manager->LastLoadError(), "");
}

TEST_F(SaveManagerTest, GetSaveData_IsBase64GzipOfTheSaveWithTicks) {
    // The test makes no save first: the text is built from the registered objects on request and
    // stamped with the current time.
    const std::optional<std::string> text = AppTools::UnzipSmart(manager->GetSaveData());
    ASSERT_TRUE(text.has_value());
    const Json::JsonValue save = Json::JsonText::Parse(*text);
    EXPECT_EQ(save["player"]["value"], 7);
    EXPECT_EQ(save["ts"], PlayerTime::ToTicks(clock->UtcNow()));
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
