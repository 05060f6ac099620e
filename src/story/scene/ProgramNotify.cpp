/*
 * Puts the subscriptions between one program run and those waiting for it. Create makes the
 * notifier and registers it, and from then on the program's own events drive it. With no
 * completion object nothing is subscribed, so the started and finished handlers do not run either.
 */
#include "story/scene/ProgramNotify.h"

namespace Corvella::Story {

std::shared_ptr<ProgramNotify> ProgramNotify::Create(const std::shared_ptr<NLangProgram>& program,
                                                     std::shared_ptr<ICompletionAware> completion, Handler started,
                                                     Handler finished) {
    auto notify = std::make_shared<ProgramNotify>();
    notify->Register(program, std::move(completion), std::move(started), std::move(finished));
    return notify;
}

void ProgramNotify::Register(const std::shared_ptr<NLangProgram>& program, std::shared_ptr<ICompletionAware> completion,
                             Handler started, Handler finished) {
    compl_ = std::move(completion);
    program_ = program;
    if (!program || !compl_) {
        return;
    }
    // A second Register on the same notifier first drops the old subscriptions, or one end would
    // be reported twice.
    endSubscription_.Dispose();
    finishedSubscription_.Dispose();
    startedSubscription_.Dispose();
    // shared_from_this needs an owning shared_ptr, which Create provides; on a notifier built any
    // other way it throws.
    endSubscription_ = program->Finished().Subscribe(
        [self = shared_from_this()](NLangProgram&, const ProgramExecutionCompletedEventArgs&) {
            self->ProgramFinished();
        });
    if (finished) {
        finishedSubscription_ = program->Finished().Subscribe(
            [finished](NLangProgram&, const ProgramExecutionCompletedEventArgs&) { finished(); });
    }
    if (started) {
        startedSubscription_ = program->ExecutionStartedEvent().Subscribe([started] { started(); });
    }
}

void ProgramNotify::ProgramFinished() {
    // The handler holds this notifier: keep it until the end of the call.
    const auto keep = shared_from_this();
    endSubscription_.Dispose();
    startedSubscription_.Dispose();
    // The local copy keeps the completion object alive through the call, even if SetCompleted
    // leads to a new Register that replaces compl_.
    if (auto completion = compl_) {
        completion->SetCompleted();
    }
}

} // namespace Corvella::Story
