#pragma once

// The saga screens' small tweens, stepped by their owner's frame time: each step waits its delay, then runs its
// apply with t from 0 to 1 over its duration (a step of no duration applies 1 once) and then its end, which may add
// further steps. Steps of one name replace each other (a new fade of the header stops the old one). Main thread only.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class SagaTimeline {
public:
    void Add(std::string name, float delay, float duration, std::function<void(float)> apply,
             std::function<void()> end = {}) {
        Stop(name);
        steps_.push_back({std::move(name), delay, std::max(0.0F, duration), 0, std::move(apply), std::move(end)});
    }
    // A wait that only ends.
    void After(std::string name, float delay, std::function<void()> end) {
        Add(std::move(name), delay, 0, {}, std::move(end));
    }
    void Stop(const std::string& name) {
        std::erase_if(steps_, [&name](const Step& step) { return step.Name == name; });
    }
    bool Running(const std::string& name) const {
        return std::any_of(steps_.begin(), steps_.end(), [&name](const Step& step) { return step.Name == name; });
    }
    bool Empty() const noexcept { return steps_.empty(); }
    void Clear() { steps_.clear(); }

    void Advance(float seconds) {
        std::vector<Step> ended;
        for (Step& step : steps_) {
            step.Elapsed += seconds;
            if (step.Elapsed < step.Delay) {
                continue;
            }
            const float t =
                step.Duration > 0 ? std::clamp((step.Elapsed - step.Delay) / step.Duration, 0.0F, 1.0F) : 1.0F;
            if (step.Apply) {
                step.Apply(t);
            }
            if (t >= 1.0F) {
                step.Done = true;
            }
        }
        for (auto it = steps_.begin(); it != steps_.end();) {
            if (it->Done) {
                ended.push_back(std::move(*it));
                it = steps_.erase(it);
            } else {
                ++it;
            }
        }
        for (Step& step : ended) {
            if (step.End) {
                step.End();
            }
        }
    }

private:
    struct Step {
        std::string Name;
        float Delay = 0;
        float Duration = 0;
        float Elapsed = 0;
        std::function<void(float)> Apply;
        std::function<void()> End;
        bool Done = false;
    };
    std::vector<Step> steps_;
};

} // namespace Corvella::Tillora
