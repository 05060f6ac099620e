// The saved states of the level plugins inside a saved game: the input's first line is a plugin id, the
// rest that plugin's saved state. The game's plugin serializer (over the plugin tests' fake services) makes
// the plugin from it, a game of a small board is made with it (restored items go back onto their cells),
// and what the serializer then writes for the plugin reads back.

#include "FuzzSupport.h"

#include "puzzle/plugins/PluginTestSupport.h"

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
    try {
        auto plugin = services->Serializer()->Deserialize(id, std::string(parts[1]));
        if (!plugin) {
            return 0;
        }
        auto game = Testing::ItemGame(*services, Testing::GardenRecord(), {plugin});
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
