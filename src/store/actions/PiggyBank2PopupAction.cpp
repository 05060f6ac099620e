#include "store/actions/PiggyBank2PopupAction.h"

#include "store/features/TilloraPiggyBankFeature.h"

#include "rewards/PiggyBreakPopupAction.h"

namespace Corvella::Tillora {

std::weak_ptr<TilloraPiggyBankFeature>& PiggyBank2PopupAction::Feature() {
    static std::weak_ptr<TilloraPiggyBankFeature> feature;
    return feature;
}

PiggyBank2PopupAction::PiggyBank2PopupAction(std::shared_ptr<PiggyBank> piggy, std::shared_ptr<Placement> placement,
                                             FunnelPtr funnel)
    : PopupAction(Popups::PopupID::piggy_bank2_popup, nullptr, std::move(placement), funnel, false),
      inData_(std::make_shared<PiggyBank2InData>(funnel, std::move(piggy))) {
    SetPopupInData(inData_);
}

UiActionPtr PiggyBank2PopupAction::Create(std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    const auto feature = Feature().lock();
    std::shared_ptr<PiggyBank> piggy;
    if (!feature || !feature->TryGetPiggy(piggy)) {
        return nullptr;
    }
    return std::make_shared<PiggyBank2PopupAction>(std::move(piggy), std::move(placement), std::move(funnel));
}

bool PiggyBank2PopupAction::OpenAtOnce(PlacementCollection& placements, FunnelPtr funnel) {
    UiActionPtr action = Create(nullptr, std::move(funnel));
    if (!action) {
        return false;
    }
    placements.InvokeImmediate(std::move(action));
    return true;
}

void PiggyBank2PopupAction::RegisterPlacements(PlacementCollection& placements) {
    Feature().reset();
    for (const char* placement : Placements) {
        placements[placement]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
    }
}

void PiggyBank2PopupAction::RegisterPlacements(PlacementCollection& placements,
                                               std::shared_ptr<TilloraPiggyBankFeature> feature) {
    Feature() = feature;
    if (!feature) {
        return;
    }
    const std::weak_ptr<TilloraPiggyBankFeature> weak = feature;
    for (const char* placement : Placements) {
        placements[placement]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
            const auto held = weak.lock();
            std::shared_ptr<PiggyBank> piggy;
            if (held && held->TryGetPiggy(piggy) && !held->PiggyIntroShown()) {
                queue.Add(std::make_shared<PiggyBank2PopupAction>(std::move(piggy), args.GetPlacement(), args.Funnel()),
                          IntroPriority);
            }
        });
    }
}

void PiggyBank2PopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // One raising per closing: the break popup's listener on it shows rewards deferred until now, and a second
    // raising would run it twice.
    outcome_ = 0;
    if (const auto* result = dynamic_cast<const PiggyBank2PopupOutData*>(outData.get())) {
        if (result->PurchaseSuccessful) {
            outcome_ = 1;
            ScheduleNextAction(std::make_shared<PiggyBreakPopupAction>(result->Reward, GetPlacement(), Funnel()));
        } else {
            outcome_ = 2;
        }
    }
    InvokePlacement(ClosedPlacement,
                    std::make_shared<PlacementArgs>(outcome_, Funnel() ? Funnel() : Corvella::Funnel::CreateDefault()));
}

} // namespace Corvella::Tillora
