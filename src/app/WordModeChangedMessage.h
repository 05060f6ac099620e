#pragma once

// Sent by the game manager once a switch into a level has loaded the level screen and asked for its level.

#include "framework/app/Message.h"

#include <string>

namespace Corvella::App {

class WordModeChangedMessage final : public Message {
public:
    std::string ToString() const override { return "WordModeChangedMessage"; }
};

} // namespace Corvella::App
