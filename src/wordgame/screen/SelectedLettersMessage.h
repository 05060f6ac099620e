#pragma once

// Sent with true whenever the strip of selected letters is filled and shown, and with false whenever it
// fades out; the word tutorials listen to it.

#include <string>

namespace Corvella::Tillora {

class SelectedLettersMessage {
public:
    explicit SelectedLettersMessage(bool isActive) : isActive_(isActive) {}
    bool IsActive() const noexcept { return isActive_; }
    std::string ToString() const { return "SelectedLettersMessage"; }

private:
    bool isActive_;
};

} // namespace Corvella::Tillora
