// Steps 68 and 69 of the feature composition: the shared view holders and the screens' states.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/features/FeatureComposition.h"
#include "app/features/InAppBadgeView.h"
#include "app/features/ScreenInAppBadge.h"

#include "backend/assets/SharedView.h"
#include "framework/core/Exceptions.h"
#include "framework/states/StateFactory.h"
#include "framework/states/screens/ScreenStates.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

namespace Corvella::App {

// Fills the root with one empty holder each for the lobby, level and badge views, then registers
// the screen states with two badge factories. The factories make nothing here: each builds a
// ScreenInAppBadge when called, from the context and placement it is given. RegisterStates needs
// the state factory and the extension points to be resolvable from the root already, and throws
// otherwise.
void FeatureComposition::RegisterSharedViews() {
    root_.Register<Assets::SharedView<Tillora::LobbyView>>(std::make_shared<Assets::SharedView<Tillora::LobbyView>>());
    root_.Register<Assets::SharedView<Tillora::LevelView>>(std::make_shared<Assets::SharedView<Tillora::LevelView>>());
    root_.Register<Assets::SharedView<InAppBadgeView>>(std::make_shared<Assets::SharedView<InAppBadgeView>>());
}

void FeatureComposition::RegisterStates() {
    auto factory = root_.GetService<States::IStateFactory>();
    // A dynamic_cast of a null pointer gives null, so the one check below covers both a missing
    // factory and one that is no registry.
    auto* registry = dynamic_cast<States::IStateRegistry*>(factory.get());
    if (registry == nullptr) {
        throw InvalidOperationException("Required service of type IStateRegistry does not exist");
    }
    if (!root_.GetService<States::IStateExtensionPoints>()) {
        throw InvalidOperationException("Required service of type IStateExtensionPoints does not exist");
    }
    States::InAppBadgeSources badges;
    badges.Root = [](const std::shared_ptr<States::IInitializeContext>& context,
                     States::InAppBadgePlacement placement) -> std::shared_ptr<States::IInAppBadge> {
        return ScreenInAppBadge::ForRoot(*context, placement);
    };
    // Unlike the root badge, the idle one gets a way to make the command that opens an in-app.
    badges.Idle = [](const std::shared_ptr<States::IInitializeContext>& context,
                     States::InAppBadgePlacement placement) -> std::shared_ptr<States::IInAppBadge> {
        return ScreenInAppBadge::ForIdle(*context, placement, &States::ScreenStates::OpenInAppCommand);
    };
    States::ScreenStates::Register(*registry, std::move(badges));
}

} // namespace Corvella::App
