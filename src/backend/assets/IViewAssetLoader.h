#pragma once

// Hands out a ready view of a requested type: an instance of the view's object template under `parent` (a
// scene root when there is none or it is destroyed). What the request takes is registered as release steps in
// `resources`; disposing that registry gives the instance back and, with the template's last user, destroys
// the pooled instances and releases the template.

#include "backend/assets/ViewAssetKeyAttribute.h"
#include "framework/app/DisposableCollection.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/engine/Transform.h"

#include <memory>

namespace Corvella::Assets {

class IViewAssetLoader {
public:
    virtual ~IViewAssetLoader() = default;

    template <typename TView>
    Task<TView*> GetView(std::shared_ptr<IDisposableRegistry> resources, Engine::Transform* parent,
                         CancellationToken cancellationToken) {
        Task<Engine::Component*> view =
            GetView(ViewType::Of<TView>(), std::move(resources), parent, std::move(cancellationToken));
        return CastView<TView>(std::move(view));
    }
    virtual Task<Engine::Component*> GetView(const ViewType& viewType, std::shared_ptr<IDisposableRegistry> resources,
                                             Engine::Transform* parent, CancellationToken cancellationToken) = 0;

private:
    template <typename TView> static Task<TView*> CastView(Task<Engine::Component*> view) {
        Engine::Component* component = co_await view;
        co_return dynamic_cast<TView*>(component);
    }
};

} // namespace Corvella::Assets
