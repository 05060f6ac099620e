#pragma once

// A receiver of progress reports (for the loading screen: fractions from 0 to 1).

namespace Corvella::Screens {

template <typename T> class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Report(T value) = 0;
};

} // namespace Corvella::Screens
