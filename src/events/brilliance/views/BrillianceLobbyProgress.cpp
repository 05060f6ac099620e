#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvella::Tillora {

void BrillianceLobbyProgressView::OnCloned(const Engine::CloneMap& map) {
    _content.Reset(map.Remap(_content.Get()));
    _value.Reset(map.Remap(_value.Get()));
}

void BrillianceLobbyProgressView::Show(std::int32_t balance) {
    if (!BrillianceLobbyCounter::IsShown(balance)) {
        Hide();
        return;
    }
    if (shown_ == balance) {
        return;
    }
    shown_ = balance;
    if (_value) {
        _value->SetText(Prefix + std::to_string(balance));
    }
    if (_content) {
        _content->SetActive(true);
    }
}

void BrillianceLobbyProgressView::Hide() {
    shown_.reset();
    if (_content) {
        _content->SetActive(false);
    }
}

void BrillianceLobbyProgressController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLobbyProgressController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLobbyProgressController::Advance(float seconds) {
    if (!services_ || !services_->Counter || !_view) {
        return;
    }
    BrillianceLobbyCounter& counter = *services_->Counter;
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    if (campaign == nullptr) {
        catchUp_.reset();
        _view->Hide();
        return;
    }
    const bool lobby = !services_->IsLobbyShown || services_->IsLobbyShown();
    if (!lobby) {
        // Left during the wait: the wait starts again when the lobby is back.
        catchUp_.reset();
        return;
    }
    if (!catchUp_ && counter.DoNotUpdateCounter()) {
        // The level's VIP reward may have shown the points already: then the counter takes the balance at once.
        const BrillianceBackToLobby back = BrillianceBackToLobby::Choose(counter, std::nullopt);
        const std::optional<BrillianceCatchUp> pending = counter.CatchUp(campaign);
        catchUp_ = back.What == BrillianceBackToLobby::Kind::Award ? pending : std::nullopt;
        elapsed_ = 0;
        if (!catchUp_) {
            counter.OnCatchUpEnded(pending ? std::optional<std::int32_t>(pending->To) : std::nullopt);
        }
    }
    if (!catchUp_) {
        _view->Show(counter.ShownBalance(*campaign));
        return;
    }
    elapsed_ += seconds;
    const float counting = std::clamp((elapsed_ - CatchUpWaitSeconds) / CountSeconds, 0.0f, 1.0f);
    const BrillianceCatchUp catchUp = *catchUp_;
    const auto value =
        catchUp.From + static_cast<std::int32_t>(std::lround(counting * static_cast<float>(catchUp.Value)));
    _view->Show(value);
    if (counting >= 1.0f) {
        catchUp_.reset();
        counter.OnCatchUpEnded(catchUp.To);
    }
}

} // namespace Corvella::Tillora
