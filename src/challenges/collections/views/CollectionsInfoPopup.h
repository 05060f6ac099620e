#pragma once

// The collections' rules ("collections_info_popup"), opened by its id from the album and the level's dropdown. Its
// full-screen Back button hides it; while a collection event runs, Window/MilestoneIcon shows the event item's
// picture (its image's sprite; hidden otherwise).

#include "ui/popups/framework/GenericPopup.h"

#include "backend/images/IImageLoader.h"
#include "framework/core/Event.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct CollectionsInfoPopupServices {
    // The running event's icon; empty without one.
    std::function<std::string()> EventIconUrl;
    // The loader of that icon (none: the layout's picture stays).
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
};

class CollectionsInfoPopup final : public Popups::DummyPopup {
public:
    CollectionsInfoPopup() = default;
    CollectionsInfoPopup(const CollectionsInfoPopup& other) : DummyPopup(other), services_(other.services_) {}

    static constexpr const char* Layout = "collections_info_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const CollectionsInfoPopupServices> services);

    void SetServices(std::shared_ptr<const CollectionsInfoPopupServices> services) { services_ = std::move(services); }

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    std::shared_ptr<const CollectionsInfoPopupServices> services_;
    EventSubscription back_;
};

} // namespace Corvella::Tillora
