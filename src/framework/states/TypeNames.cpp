/*
 * Delegates full and short names to the common TypeNames and derives the state name from the short
 * one, caching it per type.
 */
#include "framework/states/TypeNames.h"

#include "framework/common/TypeNames.h"

#include <mutex>
#include <unordered_map>

namespace Corvella::States {

namespace {

// The search resumes at the erase position, since the following text has moved there.
void RemoveAll(std::string& text, const std::string& word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
}

} // namespace

std::string TypeNames::FullName(std::type_index type) {
    return Corvella::TypeNames::FullName(type);
}

std::string TypeNames::ShortName(std::type_index type) {
    return Corvella::TypeNames::ShortName(type);
}

std::string TypeNames::StateName(std::type_index type) {
    // Asked for on every state switch: each type is demangled once.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> cache;
    // Held until the result is copied out, so lookup, insert and copy are one step.
    std::lock_guard lock(mutex);
    auto found = cache.find(type);
    if (found == cache.end()) {
        found = cache.emplace(type, StripStateWords(ShortName(type))).first;
    }
    return found->second;
}

std::string TypeNames::StripStateWords(std::string name) {
    // The longer word goes first: "LobbyStateMachine" becomes "Lobby", while removing "State"
    // first would leave "LobbyMachine".
    RemoveAll(name, "StateMachine");
    RemoveAll(name, "State");
    return name;
}

} // namespace Corvella::States
