#pragma once

// The realtime database of the cloud SDK stand-in: one instance per database address, all of them kept in
// one DatabaseStore. References name a node by its path from the root; reads give a snapshot with the node's
// raw JSON text, writes replace the node (an object, or a string value), removals delete it with everything
// below. Operations return tasks, as the SDK does: they complete at once on the calling thread, or when a
// test releases a held store. Paths are checked as the service checks them (CloudException for a key it
// refuses, at Child or GetReference).

#include "platform/cloud/DatabaseStore.h"

#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Cloud {

class CloudDatabase;

// What a read found at one node.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, std::optional<std::string> json) : key_(std::move(key)), json_(std::move(json)) {}

    // The node's key ("" for the root).
    const std::string& Key() const noexcept { return key_; }
    bool Exists() const noexcept { return json_.has_value(); }
    // The node's JSON text; none when the node holds nothing.
    const std::optional<std::string>& GetRawJsonValue() const noexcept { return json_; }

private:
    std::string key_;
    std::optional<std::string> json_;
};

class DatabaseReference {
public:
    DatabaseReference(std::shared_ptr<CloudDatabase> database, std::string path);

    // The node below this one (the path may hold several keys).
    DatabaseReference Child(std::string_view path) const;
    // The last key of the path ("" for the root).
    std::string Key() const;
    // Keys joined by "/", without leading slash.
    const std::string& Path() const noexcept { return path_; }
    const std::shared_ptr<CloudDatabase>& Database() const noexcept { return database_; }

    Task<DataSnapshot> GetValueAsync() const;
    // The node becomes the value of the JSON text (null removes it).
    Task<> SetRawJsonValueAsync(std::string json) const;
    // The node becomes the string value.
    Task<> SetValueAsync(std::string value) const;
    Task<> RemoveValueAsync() const;

private:
    std::shared_ptr<CloudDatabase> database_;
    std::string path_;
};

class CloudDatabase : public std::enable_shared_from_this<CloudDatabase> {
public:
    CloudDatabase(std::shared_ptr<DatabaseStore> store, std::string url);

    const std::string& Url() const noexcept { return url_; }
    DatabaseStore& Store() const noexcept { return *store_; }

    DatabaseReference RootReference();
    DatabaseReference GetReference(std::string_view path);

private:
    std::shared_ptr<DatabaseStore> store_;
    std::string url_;
};

} // namespace Corvella::Cloud
