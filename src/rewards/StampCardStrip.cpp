/*
 * Ties the layout name "StampCardStrip" to a factory that adds a bare strip and ignores the
 * component's JSON.
 */
#include "rewards/StampCardStrip.h"

namespace Corvella::Tillora {

void StampCardStrip::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent(
        "StampCardStrip", [](Engine::GameObject& go, const nlohmann::json&,
                             const std::function<void(std::function<void()>)>&) { go.AddComponent<StampCardStrip>(); });
}

} // namespace Corvella::Tillora
