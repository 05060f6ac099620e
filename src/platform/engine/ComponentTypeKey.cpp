#include "platform/engine/ComponentTypeKey.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Corvella::Engine {

std::uint32_t ComponentTypeKeys::Of(const std::type_info& type) {
    static std::mutex mutex;
    // Never released: components may still ask while the process's statics are being destroyed.
    static auto* keys = new std::unordered_map<std::type_index, std::uint32_t>();
    const std::lock_guard lock(mutex);
    const auto [at, added] = keys->try_emplace(std::type_index(type), static_cast<std::uint32_t>(keys->size() + 1));
    return at->second < Capacity ? at->second : 0;
}

} // namespace Corvella::Engine
