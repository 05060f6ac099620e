// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/compose/IPiggyButtons.h"

namespace Corvella::App {

std::shared_ptr<Tillora::IPiggyBankButton> IPiggyButtons::RegisteredEndLevelButton(Engine::GameObject& button) {
    AM* root = AM::AliveInstance();
    const auto buttons = root ? root->GetService<IPiggyButtons>() : nullptr;
    return buttons ? buttons->EndLevelButton(button) : nullptr;
}

} // namespace Corvella::App
