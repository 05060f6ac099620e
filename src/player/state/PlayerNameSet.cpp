/*
 * Keeps the names as keys of an ordered map whose hash and equality both ignore letter case, so
 * the map does the duplicate check and the bool values carry no meaning. Add, Remove and Clear
 * report a change only when the contents really changed, while loading through FromDto is silent.
 */
#include "player/state/PlayerNameSet.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

PlayerNameSet::PlayerNameSet(Player2& owner, std::string_view tag)
    : PlayerSubStore(owner, tag),
      names_(KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)) {}

void PlayerNameSet::Add(std::string_view name) {
    if (name.empty()) {
        return;
    }
    // With "Anna" stored, adding "ANNA" inserts nothing: the first spelling stays and no change is
    // reported.
    if (names_.try_emplace(std::string(name), true).second) {
        ReportChanged();
    }
}

bool PlayerNameSet::Remove(std::string_view name) {
    if (name.empty() || names_.erase(std::string(name)) == 0) {
        return false;
    }
    ReportChanged();
    return true;
}

void PlayerNameSet::Clear() {
    if (names_.empty()) {
        return;
    }
    names_.clear();
    ReportChanged();
}

bool PlayerNameSet::Contains(std::string_view name) const {
    return !name.empty() && names_.contains(std::string(name));
}

std::vector<std::string> PlayerNameSet::Items() const {
    std::vector<std::string> names;
    names.reserve(names_.size());
    for (const auto& [name, present] : names_) {
        names.push_back(name);
    }
    return names;
}

void PlayerNameSet::CopyTo(std::span<std::string> array, std::int32_t index) const {
    // The sign is tested first because a negative index would turn into a huge unsigned value.
    // Three names from index 2 need an array of at least 5.
    if (index < 0 || static_cast<std::size_t>(index) + names_.size() > array.size()) {
        throw ArgumentException("Destination array is not long enough to copy all the items in the collection.",
                                "array");
    }
    auto target = array.begin() + index;
    for (const auto& [name, present] : names_) {
        *target++ = name;
    }
}

void PlayerNameSet::FromDto(const std::optional<std::vector<std::optional<std::string>>>& names) {
    names_.clear();
    if (!names) {
        return;
    }
    for (const auto& name : *names) {
        // Missing and empty entries are skipped; of names differing only in case, the first is
        // kept.
        if (name && !name->empty()) {
            names_.try_emplace(*name, true);
        }
    }
}

} // namespace Corvella::Tillora
