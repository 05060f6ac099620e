// The cloud database stand-in: a tree of nodes kept leaf by leaf in SQLite.

#include "CloudTestFolder.h"

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/DatabaseStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace Corvella::Cloud {
namespace {

constexpr const char* Db = "https://users-0.example";

class DatabaseStoreTest : public ::testing::Test {
protected:
    // The leaves as a test reads them straight from the file.
    std::map<std::string, std::string> Rows(const std::string& database) const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store_->File().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT path, value FROM nodes WHERE database = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, database.c_str(), -1, SQLITE_TRANSIENT);
        std::map<std::string, std::string> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    Testing::CloudTestFolder folder_;
    std::shared_ptr<DatabaseStore> store_ = DatabaseStore::OpenInFolder(folder_.Path());
};

TEST_F(DatabaseStoreTest, KeepsAnObjectLeafByLeafAndReadsItBackInKeyOrder) {
    store_->Write(Db, "users/u1/data", R"({"v":"1.40","ts":638400000000000000,"is_user_migrated":true,"level":25})");
    EXPECT_EQ(Rows(Db), (std::map<std::string, std::string>{{"users/u1/data/is_user_migrated", "true"},
                                                            {"users/u1/data/level", "25"},
                                                            {"users/u1/data/ts", "638400000000000000"},
                                                            {"users/u1/data/v", "\"1.40\""}}));
    EXPECT_EQ(store_->Read(Db, "users/u1/data"),
              R"({"is_user_migrated":true,"level":25,"ts":638400000000000000,"v":"1.40"})");
    EXPECT_EQ(store_->Read(Db, "/users/u1/data/level/"), "25");
    EXPECT_EQ(store_->Read(Db, "users/u1"),
              R"({"data":{"is_user_migrated":true,"level":25,"ts":638400000000000000,"v":"1.40"}})");
    EXPECT_EQ(store_->Read(Db, "users/u2"), std::nullopt);
    EXPECT_EQ(store_->Read("https://other.example", "users/u1"), std::nullopt);
}

TEST_F(DatabaseStoreTest, OrdersIntegerKeysFirstAndGivesMostlyIntegerNodesBackAsArrays) {
    store_->Write(Db, "n", R"({"b":1,"10":2,"9":3,"a":4})");
    EXPECT_EQ(store_->Read(Db, "n"), R"({"9":3,"10":2,"a":4,"b":1})");
    store_->Write(Db, "skus", "[1,100,14,3]");
    EXPECT_EQ(store_->Read(Db, "skus"), "[1,100,14,3]");
    store_->Write(Db, "sparse", R"({"0":"x","5":"y"})");
    EXPECT_EQ(store_->Read(Db, "sparse"), R"({"0":"x","5":"y"})");
}

TEST_F(DatabaseStoreTest, AWriteReplacesTheWholeNodeAndOnlyIt) {
    store_->Write(Db, "users/u1/data", R"({"a":1,"b":{"c":2}})");
    store_->Write(Db, "users/u1/inbox", R"({"m1":{"msg":"hi"}})");
    store_->Write(Db, "users/u1/data", R"({"d":3})");
    EXPECT_EQ(store_->Read(Db, "users/u1"), R"({"data":{"d":3},"inbox":{"m1":{"msg":"hi"}}})");

    // A value below a text replaces the text; a text above children replaces them.
    store_->Write(Db, "users/u1/data", R"("abc")");
    store_->Write(Db, "users/u1/data/x", "1");
    EXPECT_EQ(store_->Read(Db, "users/u1/data"), R"({"x":1})");
    store_->Write(Db, "users/u1", R"("flat")");
    EXPECT_EQ(Rows(Db), (std::map<std::string, std::string>{{"users/u1", "\"flat\""}}));

    // null and an empty object remove the node.
    store_->Write(Db, "users/u1", "null");
    store_->Write(Db, "users/u2", R"({"a":1})");
    store_->Write(Db, "users/u2", "{}");
    EXPECT_TRUE(Rows(Db).empty());
}

TEST_F(DatabaseStoreTest, RemovesASubtreeButNotItsNeighboursWhoseKeysShareAPrefix) {
    store_->Write(Db, "gifts/u1", R"({"g1":{"t":1},"g1-b":{"t":2},"g10":{"t":3}})");
    store_->Remove(Db, "gifts/u1/g1");
    EXPECT_EQ(store_->Read(Db, "gifts/u1"), R"({"g1-b":{"t":2},"g10":{"t":3}})");
    store_->Remove(Db, "/");
    EXPECT_EQ(store_->Read(Db, ""), std::nullopt);
}

TEST_F(DatabaseStoreTest, KeepsItsDocumentsAcrossStarts) {
    store_->Write(Db, "users/u1/data", R"({"level":7})");
    store_.reset();
    const auto reopened = DatabaseStore::OpenInFolder(folder_.Path());
    EXPECT_EQ(reopened->Read(Db, "users/u1/data/level"), "7");
}

TEST_F(DatabaseStoreTest, RefusesKeysTheServiceRefusesAndWritesNothingThen) {
    const struct {
        const char* name;
        std::string path;
        std::string json;
    } cases[] = {
        {"dot in a path", "users/a.b", "1"},
        {"hash in a path", "users/a#b", "1"},
        {"dollar in a path", "users/$a", "1"},
        {"bracket in a path", "users/[a]", "1"},
        {"control character in a path", std::string("users/a\nb"), "1"},
        {"key longer than 768 bytes", "users/" + std::string(769, 'k'), "1"},
        {"dot in a member", "users/u1", R"({"ok":1,"a.b":2})"},
        {"slash in a member", "users/u1", R"({"ok":1,"a/b":2})"},
        {"empty member", "users/u1", R"({"ok":1,"":2})"},
        {"malformed JSON", "users/u1", R"({"ok":)"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(store_->Write(Db, c.path, c.json), CloudException) << c.name;
    }
    EXPECT_TRUE(Rows(Db).empty());
}

TEST_F(DatabaseStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsText) {
    const std::string key = "x' OR '1'='1";
    store_->Write(Db, "users/keep", R"({"a":1})");
    store_->Write(Db, "users/" + key, R"("'); DROP TABLE nodes; --")");
    EXPECT_EQ(store_->Read(Db, "users/" + key), R"("'); DROP TABLE nodes; --")");
    store_->Remove(Db, "users/" + key);
    EXPECT_EQ(store_->Read(Db, "users"), R"({"keep":{"a":1}})");
}

TEST_F(DatabaseStoreTest, ReferencesWaitWhileHeldAndFailWhileTheTestSaysSo) {
    auto database = std::make_shared<CloudDatabase>(store_, Db);
    const auto node = database->GetReference("users").Child("u1/data");
    EXPECT_EQ(node.Path(), "users/u1/data");
    EXPECT_EQ(node.Key(), "data");
    EXPECT_THROW(node.Child("a.b"), CloudException);

    store_->Hold();
    const Task<> write = node.SetValueAsync("he said \"hi\"\\");
    const Task<DataSnapshot> read = node.GetValueAsync();
    EXPECT_FALSE(write.IsCompleted());
    EXPECT_EQ(store_->WaitingCount(), 2u);
    store_->Release();
    ASSERT_TRUE(read.IsCompletedSuccessfully());
    EXPECT_EQ(read.Result().GetRawJsonValue(), R"("he said \"hi\"\\")");

    store_->SetReadFailure("offline");
    EXPECT_THROW(node.GetValueAsync().Result(), CloudException);
    EXPECT_TRUE(node.RemoveValueAsync().IsCompletedSuccessfully());
    store_->SetWriteFailure("read-only");
    EXPECT_THROW(node.SetRawJsonValueAsync("{}").Result(), CloudException);
}

} // namespace
} // namespace Corvella::Cloud
