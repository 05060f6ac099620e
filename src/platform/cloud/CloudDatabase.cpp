/*
 * Turns paths into references and their reads, writes and removals into tasks run through the
 * store. Every operation goes through Schedule, which hands the store a closure and completes the
 * task when that closure runs. Since this may be later than the call, closures hold their own
 * copies of address and path and keep the database alive.
 */
#include "platform/cloud/CloudDatabase.h"

#include "framework/core/TaskCompletionSource.h"

#include <nlohmann/json.hpp>

namespace Corvella::Cloud {

namespace {

// {"users", "u1"} gives "users/u1"; no keys give "", the root.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string path;
    for (const auto& key : keys) {
        path += path.empty() ? key : "/" + key;
    }
    return path;
}

// Runs the operation through the store (at once, or when a held store is released) and completes the task
// with its outcome.
template <typename T, typename Operation>
Task<T> Schedule(DatabaseStore& store, std::shared_ptr<CloudDatabase> keepAlive, bool write, Operation operation) {
    TaskCompletionSource<T> source;
    store.Defer([source, keepAlive = std::move(keepAlive), write, operation = std::move(operation)]() mutable {
        try {
            // Checked when the operation runs, not when it is scheduled, and before the store is
            // touched.
            keepAlive->Store().ThrowIfFailing(write);
            if constexpr (std::is_void_v<T>) {
                operation(keepAlive->Store());
                source.TrySetResult();
            } else {
                source.TrySetResult(operation(keepAlive->Store()));
            }
        } catch (...) {
            // Whatever the check or the operation throws reaches the caller through the task.
            source.TrySetException(std::current_exception());
        }
    });
    return source.Task();
}

} // namespace

DatabaseReference::DatabaseReference(std::shared_ptr<CloudDatabase> database, std::string path)
    : database_(std::move(database)), path_(JoinKeys(DatabaseStore::SplitPath(path))) {}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    const auto keys = DatabaseStore::SplitPath(path);
    // A path without keys would name this node itself, so it is refused here, although
    // GetReference accepts one as the root.
    if (keys.empty()) {
        throw CloudException(DatabaseStore::InvalidPathCode, "Invalid database path: empty child path");
    }
    // At the root no slash is put in front; otherwise "users" with child "u1/data" gives
    // "users/u1/data".
    return DatabaseReference(database_, path_.empty() ? JoinKeys(keys) : path_ + "/" + JoinKeys(keys));
}

std::string DatabaseReference::Key() const {
    // "users/u1" gives "u1"; a path without a slash is its own key, which also covers the root's
    // "".
    const auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
    return Schedule<DataSnapshot>(database_->Store(), database_, false,
                                  [url = database_->Url(), path = path_, key = Key()](DatabaseStore& store) {
                                      // Reads when the closure runs, so the snapshot shows the
                                      // node as it is then.
                                      return DataSnapshot(key, store.Read(url, path));
                                  });
}

Task<> DatabaseReference::SetRawJsonValueAsync(std::string json) const {
    return Schedule<void>(database_->Store(), database_, true,
                          [url = database_->Url(), path = path_, json = std::move(json)](DatabaseStore& store) {
                              store.Write(url, path, json);
                          });
}

Task<> DatabaseReference::SetValueAsync(std::string value) const {
    // Dumping quotes and escapes the text, so the value null written as a string stays a string
    // and does not remove the node. Invalid UTF-8 is replaced, as the default handler would throw
    // out of this call.
    return SetRawJsonValueAsync(
        nlohmann::json(std::move(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Task<> DatabaseReference::RemoveValueAsync() const {
    return Schedule<void>(database_->Store(), database_, true,
                          [url = database_->Url(), path = path_](DatabaseStore& store) { store.Remove(url, path); });
}

CloudDatabase::CloudDatabase(std::shared_ptr<DatabaseStore> store, std::string url)
    : store_(std::move(store)), url_(std::move(url)) {
    if (!store_) {
        throw ArgumentNullException("store");
    }
}

DatabaseReference CloudDatabase::RootReference() {
    // Requires that a shared_ptr owns this database; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return DatabaseReference(shared_from_this(), std::string());
}

DatabaseReference CloudDatabase::GetReference(std::string_view path) {
    return DatabaseReference(shared_from_this(), std::string(path));
}

} // namespace Corvella::Cloud
