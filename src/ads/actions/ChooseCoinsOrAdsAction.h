#pragma once

// ChooseCoinsOrAdsAction: the popup action of `choices_coin_or_ads`, where the player pays a selected choice
// with coins or with a rewarded video (that popup commits the choice itself). When the popup has closed, the
// close callback runs with whether it was cancelled, then the action ends. The callback runs exactly once: a
// popup the manager does not show (no such popup in the game) counts as cancelled. Main thread only.

#include "tasks/model/ChoiceInfo.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class ChoicesCoinOrAdsPopupInData : public Popups::PopupData {
public:
    ChoicesCoinOrAdsPopupInData() = default;
    ChoicesCoinOrAdsPopupInData(ChoiceInfo selected, std::optional<ChoiceInfo> previous, std::int32_t price,
                                Popups::FunnelPtr funnel)
        : PopupData(std::move(funnel)), Selected(std::move(selected)), Previous(std::move(previous)), Price(price) {}

    ChoiceInfo Selected;
    std::optional<ChoiceInfo> Previous;
    std::int32_t Price = 0;
};

class ChooseCoinsOrAdsAction : public Popups::PopupAction {
public:
    ChooseCoinsOrAdsAction(ChoiceInfo selected, std::optional<ChoiceInfo> previous, std::int32_t price,
                           std::function<void(bool cancelled)> closeCallback);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    void Close(bool cancelled);

    std::function<void(bool cancelled)> closeCallback_;
};

} // namespace Corvella::Tillora
