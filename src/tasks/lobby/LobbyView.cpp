/*
 * Ties the registration to _disposables: Awake passes the collection to SetView and OnDestroy
 * disposes it.
 */
#include "tasks/lobby/LobbyView.h"

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceProviderExtensions.h"

namespace Corvella::Tillora {

void LobbyView::Awake() {
    auto* provider = GetComponentInParent<IServiceProvider>(true);
    if (provider == nullptr || !_disposables) {
        return;
    }
    if (auto shared = ServiceProviderExtensions::GetService<Assets::SharedView<LobbyView>>(*provider)) {
        shared->SetView(this, *_disposables);
    }
}

void LobbyView::OnDestroy() {
    // Moving the collection out leaves the member null, so a second call disposes nothing.
    if (auto disposables = std::move(_disposables)) {
        disposables->Dispose();
    }
}

} // namespace Corvella::Tillora
