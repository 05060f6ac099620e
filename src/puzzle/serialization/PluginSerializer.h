#pragma once

#include "puzzle/serialization/IPluginSerializer.h"

#include <memory>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

// A plugin serializer over a fixed list of entries, asked in list order.
class PluginSerializer : public IPluginSerializer {
public:
    explicit PluginSerializer(std::vector<std::shared_ptr<ISpecificPluginSerializer>> serializers = {});

    // A shared instance without entries.
    static const std::shared_ptr<PluginSerializer>& Default();

    const std::vector<std::shared_ptr<ISpecificPluginSerializer>>& Serializers() const { return serializers_; }

    // The first entry that can serialize the plugin writes its state; without one fails with a
    // NotSupportedException "The serializer is not implemented for a plugin <id>".
    std::optional<std::string> Serialize(IWordPuzzlePlugin& plugin, WordPuzzleGame& game) override;
    // The first entry that can read the id makes the plugin; without one fails as Serialize does.
    PluginPtr Deserialize(const std::string& id, const std::optional<std::string>& state) override;

private:
    std::vector<std::shared_ptr<ISpecificPluginSerializer>> serializers_;
};

} // namespace Corvella::WordPuzzle::Serialization
