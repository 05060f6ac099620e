#pragma once

// Connects the end of a story program to the completion object of whoever started it, and the program's
// start and end to the scene controller's handlers. The notifier keeps itself alive through its handler on
// the program until the program finishes.

#include "story/NLangProgram.h"

#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"

#include <functional>
#include <memory>

namespace Corvella::Story {

class ProgramNotify : public std::enable_shared_from_this<ProgramNotify> {
public:
    using Handler = std::function<void()>;

    static std::shared_ptr<ProgramNotify> Create(const std::shared_ptr<NLangProgram>& program,
                                                 std::shared_ptr<ICompletionAware> completion, Handler started,
                                                 Handler finished);
    // Nothing more when the program or the completion object is missing; otherwise the end handler (which
    // tells the completion object) first, then `finished` on the program's end and `started` on its start.
    void Register(const std::shared_ptr<NLangProgram>& program, std::shared_ptr<ICompletionAware> completion,
                  Handler started, Handler finished);

    const std::shared_ptr<ICompletionAware>& Completion() const noexcept { return compl_; }
    // Null once the program has finished.
    std::shared_ptr<NLangProgram> Program() const { return program_.lock(); }

private:
    void ProgramFinished();

    std::shared_ptr<ICompletionAware> compl_;
    std::weak_ptr<NLangProgram> program_;
    EventSubscription endSubscription_;
    EventSubscription finishedSubscription_;
    EventSubscription startedSubscription_;
};

} // namespace Corvella::Story
