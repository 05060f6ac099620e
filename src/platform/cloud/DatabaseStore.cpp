/*
 * Stores JSON trees as one SQLite row per scalar and rebuilds them on reading. Write splits the
 * path into keys, flattens the value into leaf rows and swaps them for the old ones in a
 * transaction; Read fetches the rows at and below a path, hangs them into a Node tree and prints
 * it with ToJson. mutex_ guards the connection and its shared statements, while controlMutex_
 * guards the failure switches and the held queue. Read, Write and Remove consult neither switches
 * nor queue: a caller applies those through ThrowIfFailing and Defer.
 */
#include "platform/cloud/DatabaseStore.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace Corvella::Cloud {

namespace {

constexpr std::size_t MaxKeyBytes = 768;
constexpr std::size_t MaxDepth = 32;

[[noreturn]] void ThrowInvalidPath(std::string_view what) {
    throw CloudException(DatabaseStore::InvalidPathCode, "Invalid database path: " + std::string(what));
}

// A key that the service orders as an integer: digits only, no leading zero, within 32 bits.
bool TryIntegerKey(std::string_view key, std::int64_t& value) {
    // INT32_MAX, 2147483647, has ten digits, so longer keys cannot fit, and ten digits cannot
    // overflow the int64 parsed below.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) {
        return false;
    }
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    std::from_chars(key.data(), key.data() + key.size(), value);
    return value <= INT32_MAX;
}

// Orders "2", "10", "01", "a": the first two by value, the others as text, because a leading zero
// makes "01" no integer. Two different keys never compare as equal, which the map needs to keep
// them apart.
struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const {
        std::int64_t x = 0;
        std::int64_t y = 0;
        const bool ax = TryIntegerKey(a, x);
        const bool by = TryIntegerKey(b, y);
        if (ax != by) {
            return ax;
        }
        return ax ? x < y : a < b;
    }
};

// One node of a tree read back from its leaf rows.
struct Node {
    // The JSON text of the scalar stored at this node, none for a node that has just children.
    std::optional<std::string> leaf;
    std::map<std::string, std::unique_ptr<Node>, KeyLess> children;

    Node& Child(const std::string& key) {
        auto& slot = children[key];
        if (!slot) {
            slot = std::make_unique<Node>();
        }
        return *slot;
    }
};

// Turns a node into JSON recursively. Children win over a leaf, and a node with neither becomes
// null.
nlohmann::ordered_json ToJson(const Node& node) {
    if (node.children.empty()) {
        return node.leaf ? nlohmann::ordered_json::parse(*node.leaf) : nlohmann::ordered_json();
    }
    // Keys 0, 1 and 3 give 2 * 3 > 3 + 1, so an array with null at index 2; keys 0 and 5 give 2 *
    // 2 < 5 + 1, so an object.
    std::int64_t maxIndex = -1;
    bool arrayLike = true;
    for (const auto& [key, child] : node.children) {
        std::int64_t index = 0;
        if (!TryIntegerKey(key, index)) {
            arrayLike = false;
            break;
        }
        maxIndex = std::max(maxIndex, index);
    }
    // Mostly the integers 0..n: an array, with null for the missing ones.
    if (arrayLike && 2 * static_cast<std::int64_t>(node.children.size()) > maxIndex + 1) {
        auto array = nlohmann::ordered_json::array();
        // The test above keeps the array shorter than twice the number of children, so a lone huge
        // key cannot make this loop run long.
        for (std::int64_t i = 0; i <= maxIndex; ++i) {
            const auto it = node.children.find(std::to_string(i));
            array.push_back(it == node.children.end() ? nlohmann::ordered_json() : ToJson(*it->second));
        }
        return array;
    }
    // ordered_json keeps the order of insertion, so the object follows KeyLess; plain json would
    // sort "10" before "2".
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, child] : node.children) {
        object[key] = ToJson(*child);
    }
    return object;
}

// With SplitPath this gives each node one spelling: "/a//b/" becomes "a/b", and the root is "".
// Stored paths and lookups both rely on it.
std::string Join(const std::vector<std::string>& keys) {
    std::string path;
    for (const auto& key : keys) {
        if (!path.empty()) {
            path += '/';
        }
        path += key;
    }
    return path;
}

// The leaves of a value below `path`, as (path, JSON text of the scalar).
void Flatten(const nlohmann::json& value, const std::string& path, std::size_t depth,
             std::vector<std::pair<std::string, std::string>>& leaves) {
    // Depth counts keys from the root of the database, not from the value, because Write starts it
    // at the number of keys in its path.
    if (depth > MaxDepth) {
        ThrowInvalidPath("the value is nested deeper than 32 levels");
    }
    const auto childPath = [&path](const std::string& key) { return path.empty() ? key : path + "/" + key; };
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!DatabaseStore::IsValidKey(key)) {
                ThrowInvalidPath("key \"" + key + "\"");
            }
            Flatten(child, childPath(key), depth + 1, leaves);
        }
    } else if (value.is_array()) {
        // Elements become keys: [5,null,7] at "a" is stored as a/0 = 5 and a/2 = 7. The null
        // leaves a gap, which ToJson fills again on reading.
        for (std::size_t i = 0; i < value.size(); ++i) {
            Flatten(value[i], childPath(std::to_string(i)), depth + 1, leaves);
        }
    } else if (!value.is_null()) {
        // Null, like an empty object or array, adds no row, so writing one amounts to removing the
        // node.
        leaves.emplace_back(path, value.dump());
    }
}

} // namespace

// The connection and its prepared statements. Used under the store's lock only.
struct DatabaseStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* selectExact = nullptr;
    sqlite3_stmt* selectRange = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* deleteExact = nullptr;
    sqlite3_stmt* deleteRange = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* insert = nullptr;

    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. SQLite ignores null in both calls, so this also cleans up when the constructor failed
    // halfway.
    ~Connection() {
        for (auto* statement : {selectExact, selectRange, selectAll, deleteExact, deleteRange, deleteAll, insert}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw CloudException(StorageErrorCode, what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
    }

    void Execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the buffer is freed, which sqlite3_exec allocated and the caller must
            // release.
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw CloudException(StorageErrorCode, std::string("SQLite: ") + message);
        }
    }

    // The connection owns the returned statement through the member it is assigned to; a new one
    // must also join the list in the destructor.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            Fail("SQLite prepare");
        }
        return statement;
    }

    // Binds texts to ?1, ?2, ... of a statement that was reset.
    void Bind(sqlite3_stmt* statement, std::initializer_list<std::string_view> values) {
        // SQLite refuses to bind to a statement that was stepped and not reset.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int index = 1;
        for (const auto value : values) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as path + "/" may
            // end before the statement is next used.
            if (sqlite3_bind_text(statement, index++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
                SQLITE_OK) {
                Fail("SQLite bind");
            }
        }
    }

    void Run(sqlite3_stmt* statement, std::initializer_list<std::string_view> values) {
        Bind(statement, values);
        const int rc = sqlite3_step(statement);
        // Reset before the result is tested, so the statement is not left active when Fail throws.
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) {
            Fail("SQLite step");
        }
    }

    // Rows of (path, value).
    void Query(sqlite3_stmt* statement, std::initializer_list<std::string_view> values,
               std::vector<std::pair<std::string, std::string>>& rows) {
        // Rows are appended without clearing, which lets Read join the results of two queries.
        Bind(statement, values);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            // Built with the byte count, so a text with a zero byte inside is not cut short.
            rows.emplace_back(path ? std::string(path, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))
                                   : std::string(),
                              value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)))
                                    : std::string());
        }
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) {
            Fail("SQLite step");
        }
    }

    // Removes the node at `path` with its subtree ("" is the whole database).
    void DeleteSubtree(std::string_view database, const std::string& path) {
        if (path.empty()) {
            Run(deleteAll, {database});
            return;
        }
        Run(deleteExact, {database, path});
        // "0" is the character right after "/", so the range from "a/" up to "a0" holds just the
        // paths that start with "a/". "a/b/c" falls inside, "ab" and "a-b" outside.
        Run(deleteRange, {database, path + "/", path + "0"});
    }
};

DatabaseStore::DatabaseStore(std::filesystem::path file) : file_(std::move(file)), connection_(new Connection()) {
    const std::string name = file_.string();
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so each later use must
    // hold mutex_.
    if (sqlite3_open_v2(name.c_str(), &connection_->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it supplies the message here
        // and is then closed by the Connection destructor.
        connection_->Fail("Cannot open the cloud database file " + name);
    }
    // A lock held by another connection to the file is waited for up to 2000 ms before a statement
    // fails as busy.
    sqlite3_busy_timeout(connection_->db, 2000);
    // WAL with normal sync: a commit never waits for the disk, a crash loses at most the last commits and
    // never leaves the file damaged.
    connection_->Execute("PRAGMA journal_mode=WAL");
    connection_->Execute("PRAGMA synchronous=NORMAL");
    // WITHOUT ROWID stores the rows in primary key order, so a subtree is one contiguous range.
    // The table must exist before the statements below are prepared, since preparing looks it up.
    connection_->Execute("CREATE TABLE IF NOT EXISTS nodes (database TEXT NOT NULL, path TEXT NOT NULL, "
                         "value TEXT NOT NULL, PRIMARY KEY (database, path)) WITHOUT ROWID");
    connection_->selectExact = connection_->Prepare("SELECT path, value FROM nodes WHERE database = ?1 AND path = ?2");
    connection_->selectRange = connection_->Prepare(
        "SELECT path, value FROM nodes WHERE database = ?1 AND path >= ?2 AND path < ?3 ORDER BY path");
    connection_->selectAll = connection_->Prepare("SELECT path, value FROM nodes WHERE database = ?1 ORDER BY path");
    connection_->deleteExact = connection_->Prepare("DELETE FROM nodes WHERE database = ?1 AND path = ?2");
    connection_->deleteRange =
        connection_->Prepare("DELETE FROM nodes WHERE database = ?1 AND path >= ?2 AND path < ?3");
    connection_->deleteAll = connection_->Prepare("DELETE FROM nodes WHERE database = ?1");
    connection_->insert =
        connection_->Prepare("INSERT OR REPLACE INTO nodes (database, path, value) VALUES (?1, ?2, ?3)");
}

std::shared_ptr<DatabaseStore> DatabaseStore::OpenInFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is dropped here; if the folder is really missing, opening the file fails with a
    // CloudException.
    std::filesystem::create_directories(folder, error);
    return std::make_shared<DatabaseStore>(folder / std::string(FileName));
}

// Defined here because unique_ptr needs the complete Connection type to destroy it, and the header
// only declares it.
DatabaseStore::~DatabaseStore() = default;

bool DatabaseStore::IsValidKey(std::string_view key) noexcept {
    if (key.empty() || key.size() > MaxKeyBytes) {
        return false;
    }
    // The cast keeps the bytes of non-ASCII UTF-8 text above 0x20, so such keys pass.
    return std::none_of(key.begin(), key.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/';
    });
}

std::vector<std::string> DatabaseStore::SplitPath(std::string_view path) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash, find gives npos and min turns that into the end of the path.
        // For "a/b" the keys end at 1 and 3, then start becomes 4 and the loop stops.
        const auto end = std::min(path.find('/', start), path.size());
        const auto key = path.substr(start, end - start);
        // Leading, trailing and doubled slashes are ignored, as the service does.
        if (!key.empty()) {
            if (!IsValidKey(key)) {
                ThrowInvalidPath("key \"" + std::string(key) + "\"");
            }
            keys.emplace_back(key);
        }
        start = end + 1;
    }
    if (keys.size() > MaxDepth) {
        ThrowInvalidPath("more than 32 keys");
    }
    return keys;
}

std::optional<std::string> DatabaseStore::Read(std::string_view database, std::string_view path) {
    const std::string full = Join(SplitPath(path));
    std::vector<std::pair<std::string, std::string>> rows;
    {
        // One lock spans both queries, so no Write through this store can fall between them and
        // mix old and new rows.
        std::lock_guard lock(mutex_);
        if (full.empty()) {
            connection_->Query(connection_->selectAll, {database}, rows);
        } else {
            connection_->Query(connection_->selectExact, {database, full}, rows);
            connection_->Query(connection_->selectRange, {database, full + "/", full + "0"}, rows);
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    Node root;
    for (auto& [rowPath, value] : rows) {
        // A row at the path itself means the node is a scalar and has no keys to walk.
        if (rowPath == full) {
            root.leaf = std::move(value);
            continue;
        }
        Node* node = &root;
        // Cuts the path asked for and its slash: reading "a", the row "a/b/1" leaves "b/1", which
        // leads to child "b" and its child "1".
        const std::string_view relative = std::string_view(rowPath).substr(full.empty() ? 0 : full.size() + 1);
        std::size_t start = 0;
        while (start <= relative.size()) {
            const auto end = std::min(relative.find('/', start), relative.size());
            node = &node->Child(std::string(relative.substr(start, end - start)));
            start = end + 1;
        }
        node->leaf = std::move(value);
    }
    return ToJson(root).dump();
}

void DatabaseStore::Write(std::string_view database, std::string_view path, std::string_view json) {
    // Path, JSON and keys are checked before the transaction begins, so refused input changes
    // nothing.
    const auto keys = SplitPath(path);
    const std::string full = Join(keys);
    // The false makes malformed text a discarded value instead of a library exception, so callers
    // get a CloudException.
    const auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) {
        throw CloudException(InvalidPathCode, "Invalid JSON value for " + (full.empty() ? std::string("/") : full));
    }
    std::vector<std::pair<std::string, std::string>> leaves;
    Flatten(value, full, keys.size(), leaves);

    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through. It stands outside the try because a failed BEGIN leaves nothing to roll
    // back.
    connection_->Execute("BEGIN IMMEDIATE");
    try {
        // A value stored at an ancestor is replaced by the new children below it.
        std::string ancestor;
        // The empty path is the root, which may itself hold a scalar. Writing "a/b/c" clears "",
        // "a" and "a/b" this way; the last key is left to DeleteSubtree.
        connection_->Run(connection_->deleteExact, {database, ancestor});
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            ancestor += (i == 0 ? "" : "/") + keys[i];
            connection_->Run(connection_->deleteExact, {database, ancestor});
        }
        connection_->DeleteSubtree(database, full);
        for (const auto& [leafPath, leafValue] : leaves) {
            connection_->Run(connection_->insert, {database, leafPath, leafValue});
        }
        connection_->Execute("COMMIT");
    } catch (...) {
        // Called directly and its result ignored, because Execute could throw and replace the
        // original error. Without the rollback the transaction would stay open and the next BEGIN
        // would fail.
        sqlite3_exec(connection_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void DatabaseStore::Remove(std::string_view database, std::string_view path) {
    const std::string full = Join(SplitPath(path));
    std::lock_guard lock(mutex_);
    connection_->Execute("BEGIN IMMEDIATE");
    try {
        // Removing a path that holds nothing succeeds. Parents have no rows of their own, so one
        // disappears with its last leaf.
        connection_->DeleteSubtree(database, full);
        connection_->Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(connection_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void DatabaseStore::SetReadFailure(std::optional<std::string> message) {
    std::lock_guard lock(controlMutex_);
    readFailure_ = std::move(message);
}

void DatabaseStore::SetWriteFailure(std::optional<std::string> message) {
    std::lock_guard lock(controlMutex_);
    writeFailure_ = std::move(message);
}

void DatabaseStore::ThrowIfFailing(bool write) const {
    std::lock_guard lock(controlMutex_);
    const auto& failure = write ? writeFailure_ : readFailure_;
    if (failure) {
        throw CloudException(UnavailableCode, *failure);
    }
}

// A flag, not a count: one Release ends however many Holds came before.
void DatabaseStore::Hold() {
    std::lock_guard lock(controlMutex_);
    held_ = true;
}

void DatabaseStore::Release() {
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard lock(controlMutex_);
        held_ = false;
        waiting.swap(waiting_);
    }
    // Run unlocked, so an operation may call Defer or Hold itself. As held_ is already false, work
    // it defers runs at once unless the store was held again.
    for (auto& operation : waiting) {
        operation();
    }
}

bool DatabaseStore::IsHeld() const {
    std::lock_guard lock(controlMutex_);
    return held_;
}

std::size_t DatabaseStore::WaitingCount() const {
    std::lock_guard lock(controlMutex_);
    return waiting_.size();
}

void DatabaseStore::Defer(std::function<void()> operation) {
    {
        std::lock_guard lock(controlMutex_);
        // Tested and queued under one lock, so Release cannot slip in between and leave the
        // operation waiting.
        if (held_) {
            waiting_.push_back(std::move(operation));
            return;
        }
    }
    operation();
}

} // namespace Corvella::Cloud
