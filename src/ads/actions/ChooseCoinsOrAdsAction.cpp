#include "ads/actions/ChooseCoinsOrAdsAction.h"

#include "framework/core/CancellationToken.h"

#include <utility>

namespace Corvella::Tillora {

ChooseCoinsOrAdsAction::ChooseCoinsOrAdsAction(ChoiceInfo selected, std::optional<ChoiceInfo> previous,
                                               std::int32_t price, std::function<void(bool cancelled)> closeCallback)
    : PopupAction(
          Popups::PopupID::choices_coin_or_ads,
          std::make_shared<ChoicesCoinOrAdsPopupInData>(std::move(selected), std::move(previous), price, nullptr),
          nullptr, Corvella::Funnel::CreateDefault(), false),
      closeCallback_(std::move(closeCallback)) {}

Task<> ChooseCoinsOrAdsAction::InvokeAsync(CancellationToken cancellationToken) {
    const auto self = std::static_pointer_cast<ChooseCoinsOrAdsAction>(shared_from_this());
    try {
        co_await PopupAction::InvokeAsync(std::move(cancellationToken));
    } catch (const OperationCanceledException&) {
        // Not shown: closed as cancelled below.
    }
    // A popup that never showed would leave the payer waiting: it counts as cancelled (after a real close the
    // callback has already run and this does nothing).
    self->Close(true);
}

void ChooseCoinsOrAdsAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    (void)outData;
    Close(cancelled);
}

void ChooseCoinsOrAdsAction::Close(bool cancelled) {
    if (auto callback = std::exchange(closeCallback_, nullptr)) {
        callback(cancelled);
    }
}

} // namespace Corvella::Tillora
