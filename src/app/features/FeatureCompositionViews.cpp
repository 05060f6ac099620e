// Steps 68 and 69 of the feature composition: the shared view holders and the screens' states.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/features/FeatureComposition.h"

#include "framework/core/Exceptions.h"
#include "framework/states/StateFactory.h"
#include "framework/states/screens/ScreenStates.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"
#include "wordgame/level/SharedView.h"

namespace Corvella::App {

void FeatureComposition::RegisterSharedViews() {
    root_.Register<Tillora::SharedView<Tillora::LobbyView>>(
        std::make_shared<Tillora::SharedView<Tillora::LobbyView>>());
    root_.Register<Tillora::SharedView<Tillora::LevelView>>(
        std::make_shared<Tillora::SharedView<Tillora::LevelView>>());
    root_.Register<Tillora::SharedView<InAppBadgeView>>(std::make_shared<Tillora::SharedView<InAppBadgeView>>());
}

void FeatureComposition::RegisterStates() {
    auto factory = root_.GetService<States::IStateFactory>();
    auto* registry = dynamic_cast<States::IStateRegistry*>(factory.get());
    if (registry == nullptr) {
        throw InvalidOperationException("Required service of type IStateRegistry does not exist");
    }
    if (!root_.GetService<States::IStateExtensionPoints>()) {
        throw InvalidOperationException("Required service of type IStateExtensionPoints does not exist");
    }
    States::ScreenStates::Register(*registry);
}

} // namespace Corvella::App
