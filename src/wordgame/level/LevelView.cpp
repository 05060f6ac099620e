/*
 * Awake registers the view with the shared view service and OnDestroy ends that registration, the
 * disposable collection linking the two.
 */
#include "wordgame/level/LevelView.h"

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceProviderExtensions.h"

namespace Corvella::Tillora {

void LevelView::Awake() {
    auto* provider = GetComponentInParent<IServiceProvider>(true);
    if (provider == nullptr || !disposables_) {
        return;
    }
    if (auto shared = ServiceProviderExtensions::GetService<Assets::SharedView<LevelView>>(*provider)) {
        shared->SetView(this, *disposables_);
    }
}

void LevelView::OnDestroy() {
    // Moving the collection out leaves the member null, so a second call does nothing.
    if (auto disposables = std::move(disposables_)) {
        disposables->Dispose();
    }
}

} // namespace Corvella::Tillora
