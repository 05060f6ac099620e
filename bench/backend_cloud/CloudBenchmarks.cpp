// One user-data record (users/<uid>/data, the save blob of a mid-game player) written and read back through
// the cloud stand-in, as the cloud client does it (object text in, node text out, parsed into the record),
// beside the same leaf rows written and read with plain prepared SQLite statements in one transaction.
// Goal: the stand-in's round trip under 1 ms warm.

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/cloud/FirebaseJsonExtensions.h"
#include "platform/cloud/CloudApp.h"

#include "framework/core/TaskUtilities.h"
#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::Cloud;
namespace fs = std::filesystem;

constexpr const char* UsersUrl = "https://users-15.cloud.bench";

// Gives back an empty folder that exists. The process id in the name keeps two runs at once apart,
// and the removal clears what an earlier process with the same id may have left. The caller
// removes the folder when done.
fs::path BenchFolder(const char* name) {
    const fs::path folder =
        fs::temp_directory_path() / ("tillora_bench_cloud_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

DatabaseUserDataDto Record() {
    DatabaseUserDataDto record;
    record.ts = 638'400'000'000'000'000;
    record.v = "1.40.2";
    record.vf = 140;
    record.level = 412;
    // A compressed save of a few kilobytes, as Base64.
    record.data = std::string(6000, 'Q');
    record.original_uid = "first-user-id";
    record.is_user_migrated = true;
    record.avatar = 3;
    return record;
}

void BM_UserRecordThroughStandIn(benchmark::State& state) {
    const auto folder = BenchFolder("standin");
    {
        // The inner block destroys the app before its folder is removed below.
        auto app = CloudApp::Create({folder, "bench-secret", nullptr});
        const auto reference = app->GetDatabase(UsersUrl)->GetReference("users/ab/data");
        // Made once, so the loop times the write, the read and the parse but not the turning of
        // the record into JSON.
        const std::string json = Json::FieldBased::ToJson(Record());
        GetResult(reference.SetRawJsonValueAsync(json)); // warm
        for (auto _ : state) {
            GetResult(reference.SetRawJsonValueAsync(json));
            const auto text =
                FirebaseJsonExtensions::ReadNodeText(GetResult(reference.GetValueAsync()).GetRawJsonValue());
            auto record = Json::FieldBased::FromJson<DatabaseUserDataDto>(*text);
            benchmark::DoNotOptimize(record);
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_UserRecordThroughStandIn)->Unit(benchmark::kMicrosecond);

// Owns one prepared statement, compiled once and run many times. The connection must stay open for
// as long as the object lives.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    sqlite3_stmt* operator*() const { return statement_; }
    // Steps to the end and drops any rows, so a query whose rows matter is stepped by hand
    // instead. The reset makes the statement ready to be bound and run again; its bound values
    // survive it.
    void Run() const {
        while (sqlite3_step(statement_) == SQLITE_ROW) {
        }
        sqlite3_reset(statement_);
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

void BM_UserRecordRawSqlite(benchmark::State& state) {
    const auto folder = BenchFolder("raw");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "raw.sqlite").c_str(), &db);
    // The journal settings of the stand-in's store.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // The table must exist before the statements below are prepared, since SQLite looks up its
    // name then. The key's order lets the range statements search by database and path instead of
    // scanning.
    sqlite3_exec(
        db, "CREATE TABLE nodes (database TEXT NOT NULL, path TEXT NOT NULL, value TEXT, PRIMARY KEY (database, path))",
        nullptr, nullptr, nullptr);
    {
        // The statements live in an inner block so that they are finalized before sqlite3_close,
        // which refuses to close a connection that still has some.
        const Statement begin(db, "BEGIN");
        const Statement commit(db, "COMMIT");
        const Statement erase(db, "DELETE FROM nodes WHERE database = ?1 AND path >= ?2 AND path < ?3");
        const Statement insert(db, "INSERT OR REPLACE INTO nodes (database, path, value) VALUES (?1, ?2, ?3)");
        const Statement select(db, "SELECT path, value FROM nodes WHERE database = ?1 AND path >= ?2 AND path < ?3");
        const auto record = Record();
        // Values are JSON text, so strings carry their quotes: the 6000 characters of data become
        // 6002. The array outlives the loop because the binds below don't copy.
        const std::pair<std::string, std::string> leaves[] = {
            {"users/ab/data/ts", std::to_string(record.ts)},
            {"users/ab/data/v", "\"" + record.v.value_or("") + "\""},
            {"users/ab/data/vf", std::to_string(record.vf)},
            {"users/ab/data/level", std::to_string(record.level)},
            {"users/ab/data/data", "\"" + record.data.value_or("") + "\""},
            {"users/ab/data/original_uid", "\"" + record.original_uid.value_or("") + "\""},
            {"users/ab/data/is_user_migrated", "true"},
            {"users/ab/data/avatar", std::to_string(record.avatar)},
        };
        // Binds the half-open range of everything under the record. '0' is the character right
        // after '/', so "users/ab/data/vf" falls inside, while "users/ab/data0" and
        // "users/ab/database" fall outside.
        const auto bindRange = [&](sqlite3_stmt* statement) {
            sqlite3_bind_text(statement, 1, UsersUrl, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, "users/ab/data/", -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, "users/ab/data0", -1, SQLITE_STATIC);
        };
        for (auto _ : state) {
            begin.Run();
            // Clears the eight rows of the previous pass (none on the first), so the inserts meet
            // no existing key.
            bindRange(*erase);
            erase.Run();
            for (const auto& [path, value] : leaves) {
                sqlite3_bind_text(*insert, 1, UsersUrl, -1, SQLITE_STATIC);
                sqlite3_bind_text(*insert, 2, path.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(*insert, 3, value.c_str(), -1, SQLITE_STATIC);
                insert.Run();
            }
            commit.Run();
            bindRange(*select);
            std::size_t bytes = 0;
            // Columns count from 0, unlike parameters, so column 1 is the value.
            while (sqlite3_step(*select) == SQLITE_ROW) {
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(*select, 1));
            }
            // SQLite refuses binds on a statement that was stepped and not reset, and the next
            // pass binds this one again.
            sqlite3_reset(*select);
            benchmark::DoNotOptimize(bytes);
        }
    }
    sqlite3_close(db);
    fs::remove_all(folder);
}
BENCHMARK(BM_UserRecordRawSqlite)->Unit(benchmark::kMicrosecond);

} // namespace
