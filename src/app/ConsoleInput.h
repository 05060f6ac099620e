#pragma once

// Reads the commands typed on standard input without ever blocking the frame loop: each Poll takes what
// has arrived so far. The input counts as finished at its end or at a line "quit".

#include <string>
#include <vector>

namespace Corvella::App {

class ConsoleInput {
public:
    // Reads what is available; returns the complete lines received (without "quit").
    std::vector<std::string> Poll();
    bool Finished() const noexcept { return finished_; }

private:
    std::string pending_;
    bool finished_ = false;
};

} // namespace Corvella::App
