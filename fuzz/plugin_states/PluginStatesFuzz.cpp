// The saved states of the level plugins inside a saved game (the level rush's among them): the input's first line is a
// plugin id, the rest that plugin's saved state. The game's plugin serializer (over the plugin tests' fake services)
// makes the plugin from it, a game of a small board is made with it (restored items go back onto their cells), and what
// the serializer then writes for the plugin reads back.

#include "FuzzSupport.h"

#include "events/levelrush/LevelRushTestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"

#include "framework/core/Exceptions.h"

#include <memory>
#include <optional>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\n', 2);
    if (parts.size() < 2) {
        return 0;
    }
    // Fresh services per input, logging only errors, so that nothing of one input reaches the next.
    auto services = std::make_shared<Testing::PluginServices>(Logging::LogLevel::Error);
    const std::string id(parts[0]);
    // The level rush's plugin reads a running rush; its serializer entry is its feature's.
    std::optional<Testing::RushFixture> rush;
    if (id == WordPuzzleLevelRushPlugin::PluginId) {
        rush.emplace();
        rush->Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        auto feature = rush->Start();
        rush->Started(*feature);
        services->registry.Add<LevelRushFeature>(feature);
        services->serializer = std::make_shared<TilloraPluginSerializer>(
            services, TilloraPluginSerializer::AdditionalEntries{LevelRushPluginEntries::SerializerEntry(services)});
        services->saves->serializer = services->serializer;
    }
    try {
        auto plugin = services->Serializer()->Deserialize(id, std::string(parts[1]));
        if (!plugin) {
            return 0;
        }
        auto game = Testing::ItemGame(*services, Testing::GardenRecord(), {plugin});
        if (const auto rushPlugin = std::dynamic_pointer_cast<WordPuzzleLevelRushPlugin>(plugin)) {
            const auto state = rushPlugin->GetState();
            Fuzz::Check(state && state->sl >= 0 && state->ld.s >= 0 && state->ld.s <= 3 && state->ld.rwa >= 0,
                        "a restored rush level with a negative time, an unknown state or a negative reward");
        }
        const std::optional<std::string> written = services->Serializer()->Serialize(*plugin, *game);
        try {
            static_cast<void>(services->Serializer()->Deserialize(id, written));
        } catch (const Exception& error) {
            Fuzz::Fail("a plugin state does not read back what its serializer wrote: " + std::string(error.what()));
        }
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    return 0;
}
