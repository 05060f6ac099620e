/*
 * Lets tests of in-level characters run without a real skeleton: they set the flags and durations
 * directly and read back the calls.
 */
#pragma once

// A placed in-level figure that records what it is asked to play, with fixed animation lengths.

#include "story/characters/IInGameCharacterFigure.h"

#include <map>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

class FakeFigure final : public IInGameCharacterFigure {
public:
    explicit FakeFigure(std::map<std::string, float> durations = {}) : durations(std::move(durations)) {}

    // Remove makes the figure unready for good unless a test resets the flag, while active is
    // switched only by tests.
    bool IsReadyToAnimate() const override { return active && !removed; }
    // A name outside the map gives no duration, which is how a test presents an animation the
    // figure lacks.
    std::optional<float> AnimationDuration(const std::string& name) const override {
        const auto found = durations.find(name);
        return found == durations.end() ? std::nullopt : std::optional<float>(found->second);
    }
    // Records even when the figure is not ready or the name is unknown, so a caller that skips its
    // own checks shows up in played.
    void PlayAnimation(const std::string& name, bool looped) override {
        played.push_back(name);
        lastLooped = looped;
    }
    void Release() override { ++releases; }
    void Remove() override { removed = true; }

    std::string Current() const { return played.empty() ? std::string() : played.back(); }

    std::map<std::string, float> durations;
    bool active = true;
    bool removed = false;
    bool lastLooped = false;
    int releases = 0;
    std::vector<std::string> played;
};

} // namespace Corvella::Story::Testing
