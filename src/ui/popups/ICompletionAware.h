#pragma once

// Something that wants to hear when what it started (a popup, a story program) has finished.

namespace Corvella::Popups {

class ICompletionAware {
public:
    virtual ~ICompletionAware() = default;
    virtual void SetCompleted() = 0;
};

} // namespace Corvella::Popups
