#pragma once

// The saved state text of each feature by feature tag ("Features"); tags compare exactly. A feature whose
// state is empty keeps its tag: ContainsKey is true while TryGetValue answers false.

#include "player/state/PlayerSubStore.h"

#include "player/record/IPlayerKeyValueStorage.h"

#include "framework/core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerFeatures final : public PlayerSubStore, public IPlayerKeyValueStorage {
public:
    static constexpr std::string_view StoreTag = "Features";

    explicit PlayerFeatures(Player2& owner);

    // False for an empty tag; no state or an empty one is stored as empty text; a state equal to the stored
    // one gives false; otherwise it is stored (true).
    bool TrySetState(std::string_view tag, std::optional<std::string> state);
    // TrySetState, reporting the change when it happened.
    void SetState(std::string_view tag, std::optional<std::string> state);
    void SetValue(std::string_view tag, std::optional<std::string> state) override { SetState(tag, std::move(state)); }

    // For an empty or absent tag: false. For a present tag: its text, and true only when it is not empty.
    bool TryGetValue(std::string_view tag, std::string& state) const override;
    // The state when TryGetValue is true, else none.
    std::optional<std::string> Item(std::string_view tag) const;
    // False for an empty tag; true for any stored tag, also with an empty state.
    bool ContainsKey(std::string_view tag) const;
    std::vector<std::string> Keys() const;
    std::vector<std::string> Values() const;

    std::int32_t Count() const override { return states_.Count(); }
    // (tag, state) in the order the tags were first stored.
    std::vector<std::pair<std::string, std::string>> Items() const override;

    Event<>& Changed() { return ChangedEvent(); }

    // Empties the store and adds the flat tag, state list (the first state of a repeated tag wins). Reports
    // nothing.
    void FromDto(const std::optional<std::vector<std::optional<std::string>>>& features);
    void Reset() { states_.clear(); }

private:
    OrderedMap<std::string, std::string> states_;
};

} // namespace Corvella::Tillora
