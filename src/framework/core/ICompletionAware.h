#pragma once

// Something that wants to hear when long work it handed over has finished: a popup that closed, a story
// program or command that ended, a camera flight, a tutorial. Whoever finishes the work calls SetCompleted
// once.

namespace Corvella {

class ICompletionAware {
public:
    virtual ~ICompletionAware() = default;
    virtual void SetCompleted() = 0;
};

} // namespace Corvella
