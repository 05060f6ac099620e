/*
 * Teaches the layout loader how to fill six farm popups and one task view from JSON. Register
 * hands the loader one handler per component type; a handler runs when a layout names that type,
 * and it wires the new component's fields to the objects the layout points at. The handlers keep
 * their own copies of the service sources, so they stay usable after Register has returned. Popup
 * and RemoteImage are the two shared helpers: the first wraps the popup registration, the second
 * turns an image path into an image loader.
 */
#include "farm/popups/FarmPopupsLayouts.h"

#include "farm/popups/ChoicesCoinOrAdsPopup.h"
#include "farm/popups/Content_Download_Popup.h"
#include "farm/popups/DesignPointsTaskView.h"
#include "farm/popups/DownloadMissingContentPopup.h"
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/popups/LocationRestoredPopup.h"
#include "farm/popups/OutOfShovelsPopup.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;
using Popups::PopupLayouts;

namespace {

// An image that loads a remote picture: the image the path names, with an image loader added to it.
void RemoteImage(const Members& m, const char* key, Engine::ObjectPtr<Presentation::ImageLoader>& field) {
    // The lambda may be kept in `later` and run after this function has returned. It therefore
    // captures only `field`, which refers to a member of the component being filled, and never
    // `m`, which is a local of the handler that called.
    Ref<Engine::UI::Image>(m.go, m.c, key, m.what, m.later, [&field](Engine::UI::Image* image) {
        field.Reset(&Presentation::ImageLoader::AttachTo(*image));
    });
}

// Adapts a short `read(popup, members)` function to the handler signature of PopupLayouts. The
// handler outlives this call and captures `type` as a bare pointer, so pass a string literal or
// another string that lives as long as the loader.
template <typename TPopup, typename Read> void Popup(UILayoutLoader& loader, const char* type, Read read) {
    PopupLayouts::Register<TPopup>(
        loader, type, [read, type](TPopup& popup, GameObject& go, const json& c, const PopupLayouts::Later& later) {
            // The third value labels the component by object and type: an object named "Shop" with
            // type "OutOfShovelsPopup" gives "Shop.OutOfShovelsPopup".
            const Members m{go, c, go.Name() + "." + type, later};
            read(popup, m);
        });
}

} // namespace

// The strings given to Reference and RemoteImage are the keys that layouts use, and the type
// strings are the component names. Both are a contract with the layout data: a field can be
// renamed in C++ alone, but a changed string needs the same change in each layout that uses it.
void FarmPopupsLayouts::Register(UILayoutLoader& loader, std::function<FarmPopupsServices()> services,
                                 std::function<std::shared_ptr<const ChoicesPopupServices>()> choices) {
    Popup<OutOfShovelsPopup>(loader, "OutOfShovelsPopup", [services](OutOfShovelsPopup& p, const Members& m) {
        // Only stores the source. Nothing is asked of it while the layout loads, so the game's
        // services need not be ready at that point.
        p.SetServicesSource(services);
        m.Reference("levelText", p.levelText);
        m.Reference("levelsText", p.levelsText);
        m.Reference("_closedButton", p._closedButton);
        m.Reference("_playButton", p._playButton);
        m.Reference("textToChange", p.textToChange);
    });
    // This popup takes no service source; its handler binds the progress bar and nothing else.
    Popup<DownloadMissingContentPopup>(loader, "DownloadMissingContentPopup",
                                       [](DownloadMissingContentPopup& p, const Members& m) {
                                           m.Reference("_downloadProgressBar", p._downloadProgressBar);
                                       });
    Popup<LocationRestoredPopup>(loader, "LocationRestoredPopup",
                                 [services](LocationRestoredPopup& p, const Members& m) {
                                     p.SetServicesSource(services);
                                     m.Reference("_collectButton", p._collectButton);
                                     // The key names a plain image in the layout, while the field
                                     // holds the loader that is attached to that image. No picture
                                     // is requested here; the popup sets the address when it is
                                     // shown.
                                     RemoteImage(m, "_locationBackground", p._locationBackground);
                                     m.Reference("_locationRestoredText", p._locationRestoredText);
                                 });
    Popup<Content_Download_Popup>(loader, "Content_Download_Popup",
                                  [services](Content_Download_Popup& p, const Members& m) {
                                      p.SetServicesSource(services);
                                      m.Reference("_progressSlider", p._progressSlider);
                                      m.Reference("_progressText", p._progressText);
                                      m.Reference("_titleText", p._titleText);
                                      m.Reference("_bodyText", p._bodyText);
                                      m.Reference("_instantiateFarmButton", p._instantiateFarmButton);
                                  });
    Popup<ChoicesCoinOrAdsPopup>(loader, "ChoicesCoinOrAdsPopup",
                                 [choices](ChoicesCoinOrAdsPopup& p, const Members& m) {
                                     // Takes `choices`, not `services`: this source yields a
                                     // shared pointer to ChoicesPopupServices, whereas the other
                                     // popups with a source receive a FarmPopupsServices by value.
                                     p.SetServicesSource(choices);
                                     m.Reference("_itemIconImage", p._itemIconImage);
                                     m.Reference("_descriptionText", p._descriptionText);
                                     m.Reference("_descriptionAdsOnlyText", p._descriptionAdsOnlyText);
                                     m.Reference("_rewardText", p._rewardText);
                                     m.Reference("_claimButton", p._claimButton);
                                     m.Reference("_watchButton", p._watchButton);
                                 });
    Popup<FarmNavigationPopup>(loader, "FarmNavigationPopup", [services](FarmNavigationPopup& p, const Members& m) {
        p.SetServicesSource(services);
        m.Reference("_farmsTab", p._farmsTab);
        m.Reference("_seasonalButtonGo", p._seasonalButtonGo);
        m.Reference("_seasonalTabToggle", p._seasonalTabToggle);
    });
    // Registered through Add rather than the Popup helper, because this is a view and not a popup.
    // It is given no service source here.
    Add<DesignPointsTaskView>(loader, "DesignPointsTaskView", [](DesignPointsTaskView& v, const Members& m) {
        m.Reference("_viewContainer", v._viewContainer);
        m.Reference("_slider", v._slider);
        m.Reference("_upToCountText", v._upToCountText);
        m.Reference("_currentPointsTMP", v._currentPointsTMP);
        m.Reference("_maxPointsTMP", v._maxPointsTMP);
        m.Reference("_timerView", v._timerView);
        RemoteImage(m, "_skuImageLoader", v._skuImageLoader);
    });
}

} // namespace Corvella::Tillora
