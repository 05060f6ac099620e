#pragma once

// The analytics description of one popup opening. Every field is optional; a popup sends "popup_opened" and
// "popup_closed" only for a show that carried event data.

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Popups {

// The trigger description of an in-app message (filled by the in-app messages; read here for analytics).
struct InAppTriggersData {
    std::string login_trigger;
    std::int32_t after_x_levels_trigger = 0;
    std::int64_t start_ts = 0;
    std::int64_t end_ts = 0;
    std::string inapp_type;
    std::string challenge_type;
    std::int32_t challenge_param_x = 0;
    std::string challenge_param_y;
    std::string trigger_frequency;
};

struct PopupEventData {
    // The number of the in-app message a popup shows; sent as "popup_id".
    std::int32_t Id = 0;
    // The popup's name in analytics: usually the popup id's text form, "message" for message popups.
    std::string Name;
    bool IsInapp = false;
    std::string Header;
    std::string Message;
    // The code place that opened the popup ("Class::Method"); carried, never sent.
    std::string TriggerPlace;
    // How the popup may be closed, as the in-app messages name it; carried, never sent.
    std::string ClosureSource;
    // What opened the popup ("icon_clicked", "auto_opened", a funnel's trigger).
    std::string Trigger;
    std::shared_ptr<InAppTriggersData> TriggersData;
};

using PopupEventDataPtr = std::shared_ptr<PopupEventData>;

} // namespace Corvella::Popups
