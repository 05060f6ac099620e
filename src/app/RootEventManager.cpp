#include "app/RootEventManager.h"

#include "app/root/AM.h"

#include "analytics/app/CVEventManager.h"

namespace Corvella::App {

std::shared_ptr<Tillora::Infrastructure::CVEventManager> RootEventManager::Manager() {
    AM* root = AM::AliveInstance();
    auto manager = root ? root->GetService<Tillora::Infrastructure::CVEventManager>() : nullptr;
    if (!manager) {
        return nullptr;
    }
    reached_ = true;
    while (!held_.empty()) {
        // Taken off first: an event that reaches this handle while its predecessor is delivered follows it.
        const Analytics::AnalyticsEventDto dto = std::move(held_.front());
        held_.pop_front();
        manager->LogEvent(Analytics::AnalyticsEvent(dto));
    }
    return manager;
}

void RootEventManager::LogEvent(const Analytics::AnalyticsEvent& eventData) {
    if (const auto manager = Manager()) {
        manager->LogEvent(eventData);
        return;
    }
    // Once the root's manager has gone (disposed with the services, unregistered) nothing waits for it any more.
    if (!reached_) {
        held_.push_back(eventData.ToDto());
    }
}

void RootEventManager::SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) {
    if (const auto manager = Manager()) {
        manager->SetUserPropertyValue(property);
    }
}

void RootEventManager::UpdatePlayerData() {
    if (const auto manager = Manager()) {
        manager->UpdatePlayerData();
    }
}

} // namespace Corvella::App
