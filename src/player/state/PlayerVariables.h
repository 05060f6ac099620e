#pragma once

// The player's variables ("Vars"): text values by name, names compared ignoring letter case. Numbers are
// stored as invariant decimal text (KeyValueStorageExtensions reads and writes them). The store cannot be
// counted or walked (NotSupportedException); ToDictionary gives a copy of everything.

#include "player/state/PlayerSubStore.h"

#include "player/record/IPlayerKeyValueStorage.h"

#include "backend/settings/KeyComparer.h"
#include "framework/core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerVariables final : public PlayerSubStore, public IPlayerKeyValueStorage {
public:
    using Map = OrderedMap<std::string, std::string, KeyHash, KeyEqual>;
    static constexpr std::string_view StoreTag = "Vars";

    explicit PlayerVariables(Player2& owner);

    // False and no value for an empty or absent name.
    bool TryGetValue(std::string_view name, std::string& value) const override;
    // False for an empty name. No value removes the variable (true when it existed); a value equal to the
    // stored one changes nothing (false); otherwise the value is stored (true).
    bool TrySetValue(std::string_view name, std::optional<std::string> value);
    // TrySetValue, reporting the change when it happened.
    void SetValue(std::string_view name, std::optional<std::string> value) override;

    // A copy of every variable, with the same case-insensitive names.
    Map ToDictionary() const { return values_; }

    // Not supported: NotSupportedException.
    std::int32_t Count() const override;
    std::vector<std::pair<std::string, std::string>> Items() const override;

    Event<>& Changed() { return ChangedEvent(); }

    // Empties the store and adds the flat name, value list (the first value of a repeated name wins). Reports
    // nothing.
    void FromDto(const std::optional<std::vector<std::optional<std::string>>>& vars);
    void Reset() { values_.clear(); }

private:
    Map values_;
};

} // namespace Corvella::Tillora
