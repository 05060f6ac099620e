#pragma once

// The app-set id of the device (shared by the apps of one developer) with the scope Play services reported.
// The id may be empty. Two records are equal when their ids are equal (ordinal comparison).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Corvella {

enum class AndroidAppSetIdScopes : std::int32_t { Undefined = 0, App = 1, Developer = 2 };

class AndroidAppSetId {
public:
    AndroidAppSetId() = default;
    // The empty text for none; an empty id stays empty.
    AndroidAppSetId(const std::optional<std::string>& id, AndroidAppSetIdScopes scope)
        : id_(id.value_or(std::string())), scope_(scope) {}

    const std::string& Id() const noexcept { return id_; }
    AndroidAppSetIdScopes Scope() const noexcept { return scope_; }

    const std::string& ToString() const noexcept { return id_; }
    explicit operator std::string() const { return id_; }
    // The id, or none for no record.
    static std::optional<std::string> ToText(const AndroidAppSetId* id) {
        return id ? std::optional<std::string>(id->id_) : std::nullopt;
    }

    friend bool operator==(const AndroidAppSetId& a, const AndroidAppSetId& b) noexcept { return a.id_ == b.id_; }

private:
    std::string id_;
    AndroidAppSetIdScopes scope_ = AndroidAppSetIdScopes::Undefined;
};

} // namespace Corvella

template <> struct std::hash<Corvella::AndroidAppSetId> {
    std::size_t operator()(const Corvella::AndroidAppSetId& id) const noexcept {
        return std::hash<std::string>{}(id.Id());
    }
};
