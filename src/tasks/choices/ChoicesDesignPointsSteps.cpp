/*
 * Connects the choices popup with the design points bar inside it: each popup step looks the bar
 * up and passes the call on. Without a bar these steps do nothing, except that Award still calls
 * its callback so the caller can go on. Open hands the bar its services, so it belongs before the
 * other steps.
 */
#include "tasks/choices/ChoicesDesignPointsSteps.h"

#include "tasks/choices/ChoicesPopup.h"
#include "tasks/choices/ChoicesPopupDesignPoints.h"

#include "platform/engine/Routine.h"

#include <utility>

namespace Corvella::Tillora {

ChoicesDesignPointsSteps::ChoicesDesignPointsSteps(ChoicesDesignPointsServices services)
    : services_(std::move(services)) {
    // The result is dropped because the indexing is done for its side effect: as with a standard
    // map, it adds a missing key and leaves an existing entry alone.
    if (services_.placements) {
        (*services_.placements)[ChoicesPopupDesignPoints::MilestoneReachedPlacement];
    }
}

// Looked up anew on each call, so no pointer to a closed popup's bar is kept here.
ChoicesPopupDesignPoints* ChoicesDesignPointsSteps::Bar(ChoicesPopup& popup) {
    Engine::GameObject* go = popup.GetGameObject();
    return go != nullptr ? go->GetComponentInChildren<ChoicesPopupDesignPoints>(true) : nullptr;
}

std::optional<std::string> ChoicesDesignPointsSteps::CampaignIconUrl() const {
    return services_.feature != nullptr ? services_.feature->CampaignIconUrl() : std::nullopt;
}

bool ChoicesDesignPointsSteps::IsInitializedAndEnabled() const {
    return services_.feature != nullptr && services_.feature->IsInitializedAndEnabled();
}

std::shared_ptr<const DesignPointsInfo> ChoicesDesignPointsSteps::InfoForItem(const DesignPointsData& data,
                                                                              std::size_t index) const {
    if (!data.data || index >= data.data->Items.size()) {
        return nullptr;
    }
    // Builds a new object from the item, so the result does not depend on how long data lives.
    // With 3 items, index 2 is the last one that gives a result.
    return std::make_shared<DesignPointsInfo>(data.data->Items[index]);
}

void ChoicesDesignPointsSteps::Open(ChoicesPopup& popup, const DesignPointsData& data) {
    if (ChoicesPopupDesignPoints* bar = Bar(popup)) {
        bar->SetServices(services_);
        bar->Open(data.data, popup.InData() ? popup.InData()->Funnel : nullptr);
    }
}

void ChoicesDesignPointsSteps::Preview(ChoicesPopup& popup, Choice& tile, const ChoiceInfo& choice) {
    (void)tile;
    ChoicesPopupDesignPoints* bar = Bar(popup);
    if (bar != nullptr && choice.designPointsInfo) {
        bar->ApplyDesignPoints(*choice.designPointsInfo, choice, popup.SelectionMode());
    }
}

void ChoicesDesignPointsSteps::Award(ChoicesPopup& popup, const ChoiceInfo& choice, std::function<void()> done) {
    ChoicesPopupDesignPoints* bar = Bar(popup);
    // The callback has to run on this path too, or a caller waiting for the award would never
    // continue.
    if (bar == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    // The bar's routine is started first and the popup's routine only waits for it, so done runs
    // after the award has finished. The points info is passed on even when null, unlike in
    // Preview.
    Engine::Coroutine award = bar->AddDesignPoints(choice.designPointsInfo, choice, popup.SelectionMode());
    popup.StartCoroutine([award, done = std::move(done)]() -> Engine::Routine {
        Engine::WaitForRoutine wait{award};
        co_await wait;
        if (done) {
            done();
        }
    });
}

void ChoicesDesignPointsSteps::Close(ChoicesPopup& popup) {
    if (ChoicesPopupDesignPoints* bar = Bar(popup)) {
        bar->Close();
    }
}

void ChoicesDesignPointsSteps::OnItemAwarded(ChoicesPopup& popup, SkuId sku) {
    if (ChoicesPopupDesignPoints* bar = Bar(popup)) {
        bar->OnItemAwarded(sku);
    }
}

} // namespace Corvella::Tillora
