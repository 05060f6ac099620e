#pragma once

// The seasonal options popup (`seasonal_options_popup`): the active, valid room (running, not completed by the
// player) next to continuing the current farm. Choosing the farm hides the popup; choosing the room enters it.
// The farm option shows only once the farm transition icons have loaded.
//
// Layout components "SeasonalOptionsScreenPopup" (path _view), "SeasonalOptionsScreenPopupView" (paths
// _button1, _button2) and "SeasonalOptionsScreenPopupButtonView" (paths _button, _seasonRoomImage, _holder,
// _timerHeaderGO, _timerText, _nameRoomText). Main thread only.

#include "tasks/seasonal/SeasonalOptionsScreenPopupButtonView.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/OrderedMap.h"

#include <memory>

namespace Corvella::Tillora {

class SeasonalOptionsScreenPopupView : public Engine::Behaviour {
public:
    SeasonalOptionsScreenPopupView() = default;
    SeasonalOptionsScreenPopupView(const SeasonalOptionsScreenPopupView& other);

    Engine::ObjectPtr<SeasonalOptionsScreenPopupButtonView> _button1;
    Engine::ObjectPtr<SeasonalOptionsScreenPopupButtonView> _button2;
    Event<> OnFarmSelected;

    void SetServices(std::shared_ptr<const SeasonalServices> services);
    // Sets both options up (not awaited).
    void Setup();
    Task<> SetupAsync();
    // The feature is on, its active room runs and the player has not completed it.
    bool TryGetActiveAndValidSeasonal(SeasonalRoomPtr& room) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Task<> LoadIconsThenSetupFarm(Engine::ObjectPtr<SeasonalOptionsScreenPopupView> self,
                                         std::shared_ptr<const SeasonalServices> services, CancellationToken token);

    std::shared_ptr<const SeasonalServices> services_;
    std::shared_ptr<const FarmTransitionIconsDataSet_SO> _farmsTransitionData;
    std::optional<OrderedMap<std::string, FarmTransitionImage>> farmsTransitionIconsMap;
    EventSubscription currentFarmSelected_;
    CancellationTokenSource destroyed_;
};

class SeasonalOptionsScreenPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    SeasonalOptionsScreenPopup() = default;
    SeasonalOptionsScreenPopup(const SeasonalOptionsScreenPopup& other) : GenericPopup(other), _view(other._view) {}

    Engine::ObjectPtr<SeasonalOptionsScreenPopupView> _view;

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription farmSelected_;
};

} // namespace Corvella::Tillora
