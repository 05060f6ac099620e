#pragma once

// The daily word calendar's messenger messages: a week's row and a month were completed.

#include "framework/app/Message.h"

namespace Corvella::Tillora {

class DailyWordWeeklyRowCompletedMessage : public Message {
public:
    using Message::Message;
};

class DailyWordMonthlyCompletedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
