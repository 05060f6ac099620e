/*
 * Keeps the feature texts in one map and routes changes through TrySetState, which compares before
 * it writes, so SetState reports to the owner only when something really differs. Code that calls
 * TrySetState itself gets the answer and must report the change on its own.
 */
#include "player/state/PlayerFeatures.h"

#include "framework/common/CollectionExtensions.h"

namespace Corvella::Tillora {

PlayerFeatures::PlayerFeatures(Player2& owner) : PlayerSubStore(owner, StoreTag) {
    states_.reserve(64);
}

bool PlayerFeatures::TrySetState(std::string_view tag, std::optional<std::string> state) {
    if (tag.empty()) {
        return false;
    }
    // No state turns into empty text, so clearing a feature keeps its tag: after "on", a call
    // without a state stores "" and gives true, and a second such call gives false.
    std::string text = state.value_or(std::string());
    const std::string key(tag);
    const auto found = states_.find(key);
    if (found != states_.end()) {
        if (found->second == text) {
            return false;
        }
        found->second = std::move(text);
        return true;
    }
    // A tag seen for the first time counts as a change even with an empty text, because
    // ContainsKey answers differently from now on.
    states_.try_emplace(key, std::move(text));
    return true;
}

void PlayerFeatures::SetState(std::string_view tag, std::optional<std::string> state) {
    if (TrySetState(tag, std::move(state))) {
        ReportChanged();
    }
}

bool PlayerFeatures::TryGetValue(std::string_view tag, std::string& state) const {
    if (tag.empty()) {
        return false;
    }
    const auto found = states_.find(std::string(tag));
    if (found == states_.end()) {
        return false;
    }
    // The output is overwritten even when the answer is false for a stored empty text; an absent
    // tag leaves it untouched.
    state = found->second;
    return !state.empty();
}

std::optional<std::string> PlayerFeatures::Item(std::string_view tag) const {
    std::string state;
    if (TryGetValue(tag, state)) {
        return state;
    }
    return std::nullopt;
}

bool PlayerFeatures::ContainsKey(std::string_view tag) const {
    return !tag.empty() && states_.contains(std::string(tag));
}

std::vector<std::string> PlayerFeatures::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(states_.size());
    for (const auto& [tag, state] : states_) {
        keys.push_back(tag);
    }
    return keys;
}

std::vector<std::string> PlayerFeatures::Values() const {
    std::vector<std::string> values;
    values.reserve(states_.size());
    for (const auto& [tag, state] : states_) {
        values.push_back(state);
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> PlayerFeatures::Items() const {
    std::vector<std::pair<std::string, std::string>> items;
    items.reserve(states_.size());
    for (const auto& [tag, state] : states_) {
        items.emplace_back(tag, state);
    }
    return items;
}

void PlayerFeatures::FromDto(const std::optional<std::vector<std::optional<std::string>>>& features) {
    states_.clear();
    if (features) {
        CollectionExtensions::AddKeyValueRange(states_, *features);
    }
}

} // namespace Corvella::Tillora
