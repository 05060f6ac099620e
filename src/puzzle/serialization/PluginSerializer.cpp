/*
 * Hands a plugin or a plugin id to the first entry that accepts it and throws when none does. The
 * order of serializers_ therefore decides between entries that accept the same plugin. The
 * constructor refuses null entries, which lets both loops call them without a test.
 */
#include "puzzle/serialization/PluginSerializer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle::Serialization {

namespace {
constexpr const char* NotImplemented = "The serializer is not implemented for a plugin ";
}

PluginSerializer::PluginSerializer(std::vector<std::shared_ptr<ISpecificPluginSerializer>> serializers)
    : serializers_(std::move(serializers)) {
    for (const auto& serializer : serializers_) {
        if (!serializer) {
            throw ArgumentNullException("serializers");
        }
    }
}

// The static is built on the first call, and the language makes that initialization thread-safe.
// With no entries, Serialize and Deserialize of this instance always throw.
const std::shared_ptr<PluginSerializer>& PluginSerializer::Default() {
    static const auto instance = std::make_shared<PluginSerializer>();
    return instance;
}

std::optional<std::string> PluginSerializer::Serialize(IWordPuzzlePlugin& plugin, WordPuzzleGame& game) {
    for (const auto& serializer : serializers_) {
        if (serializer->CanSerialize(plugin)) {
            return serializer->Serialize(plugin, game);
        }
    }
    throw NotSupportedException(NotImplemented + plugin.Id());
}

PluginPtr PluginSerializer::Deserialize(const std::string& id, const std::optional<std::string>& state) {
    for (const auto& serializer : serializers_) {
        if (serializer->CanDeserialize(id)) {
            return serializer->Deserialize(id, state);
        }
    }
    throw NotSupportedException(NotImplemented + id);
}

} // namespace Corvella::WordPuzzle::Serialization
