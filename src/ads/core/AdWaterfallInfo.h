#pragma once

// The mediation's waterfall of one load: its name and each network's answer.

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Ads {

struct NetworkResponseInfo {
    std::string NetworkName;
    std::string Status;
    std::string Error;
    std::int64_t LatencyMs = 0;

    // "{name}: {status} ({error}), {latency}ms", without the parentheses when there is no error.
    std::string ToString() const;
};

class AdWaterfallInfo {
public:
    AdWaterfallInfo(std::string name, std::vector<NetworkResponseInfo> responses)
        : name_(std::move(name)), responses_(std::move(responses)) {}

    const std::string& Name() const noexcept { return name_; }
    const std::vector<NetworkResponseInfo>& Responses() const noexcept { return responses_; }

    // The name, then ":" and one indented line per response; "{name}: <empty>" without responses.
    std::string ToString() const;

private:
    std::string name_;
    std::vector<NetworkResponseInfo> responses_;
};

} // namespace Corvella::Ads
