#pragma once

// A set of names that ignores letter case, as a sub-store of the player record: the story characters the
// player has met ("KnownCharacters") and the finished tutorials ("Tutorials"). Names keep the letter case of
// their first addition; an empty name is never a member.

#include "player/state/PlayerSubStore.h"

#include "backend/settings/KeyComparer.h"
#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerNameSet : public PlayerSubStore {
public:
    // An empty name is ignored; a new name is added and the change reported; a present one changes nothing.
    void Add(std::string_view name);
    // False for an empty or absent name; otherwise removes it, reports the change and answers true.
    bool Remove(std::string_view name);
    // When not empty: empties the set and reports the change.
    void Clear();
    bool Contains(std::string_view name) const;
    std::int32_t Count() const noexcept { return names_.Count(); }
    bool IsReadOnly() const noexcept { return false; }
    // The names in the order of adding.
    std::vector<std::string> Items() const;
    // Writes the names from the index on; ArgumentException when they do not fit.
    void CopyTo(std::span<std::string> array, std::int32_t index) const;

    Event<>& Changed() { return ChangedEvent(); }

    // Empties the set and adds every non-empty name; no list leaves it empty. Reports nothing.
    void FromDto(const std::optional<std::vector<std::optional<std::string>>>& names);
    void Reset() { names_.clear(); }

protected:
    PlayerNameSet(Player2& owner, std::string_view tag);

private:
    OrderedMap<std::string, bool, KeyHash, KeyEqual> names_;
};

class PlayerCharacters final : public PlayerNameSet {
public:
    static constexpr std::string_view StoreTag = "KnownCharacters";
    explicit PlayerCharacters(Player2& owner) : PlayerNameSet(owner, StoreTag) {}
};

class PlayerTutorials final : public PlayerNameSet {
public:
    static constexpr std::string_view StoreTag = "Tutorials";
    explicit PlayerTutorials(Player2& owner) : PlayerNameSet(owner, StoreTag) {}
};

} // namespace Corvella::Tillora
