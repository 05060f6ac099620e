/*
 * Supplies the actions and the fixture for the placement tests. A test makes actions through the
 * fixture, puts them on a queue directly or through QueueOn, and steps the queue; an invoked
 * action writes its name into the fixture's journal and ends in the way its mode says. The
 * recording logger keeps the messages of the same run for comparison.
 */
#pragma once

// Actions that write what happens to them into a journal, and a collection with a recording log.

#include "placements/ITaggable.h"
#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::vector<std::string>;

class JournalAction : public PlacementAction {
public:
    enum class Mode { Complete, Pending, Fault, Throw, ThrowCancel };

    JournalAction(Journal& journal, std::string name, Mode mode = Mode::Complete)
        : PlacementAction(nullptr, nullptr), journal_(journal), name_(std::move(name)), mode_(mode) {}

    // The order matters: name and token are recorded before the hook runs and before a mode can
    // throw, so a failed start still leaves its journal entry.
    Task<> InvokeAsync(CancellationToken cancellationToken) override {
        journal_.push_back(name_);
        token = cancellationToken;
        if (onInvoke) {
            onInvoke(*this);
        }
        switch (mode_) {
        case Mode::Complete:
            return Task<>::CompletedTask();
        case Mode::Pending:
            // The task stays open until the test completes done. A later invocation gets the same
            // source's task, already finished if the source is.
            return done.Task();
        case Mode::Fault:
            return Task<>::FromException(std::make_exception_ptr(InvalidDataException(name_ + " failed")));
        case Mode::Throw:
            // Thrown before any task exists, unlike Fault, whose error comes inside the returned
            // task.
            throw std::runtime_error(name_ + " could not start");
        case Mode::ThrowCancel:
            throw OperationCanceledException(cancellationToken);
        }
        return Task<>::CompletedTask();
    }

    TaskCompletionSource<> done;
    CancellationToken token;
    std::function<void(JournalAction&)> onInvoke;

private:
    Journal& journal_;
    std::string name_;
    Mode mode_;
};

// An action of a derived class, with a tag for the log.
class TaggedAction final : public JournalAction, public ITaggable {
public:
    using JournalAction::JournalAction;
    const std::string& Tag() const override { return tag_; }

private:
    std::string tag_ = "popup_7";
};

struct PlacementFixture {
    PlacementFixture() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        loggerFactory = factory;
        logs = recorder;
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
    }

    std::shared_ptr<JournalAction> Action(std::string name, JournalAction::Mode mode = JournalAction::Mode::Complete) {
        return std::make_shared<JournalAction>(journal, std::move(name), mode);
    }
    // A listener that queues the actions with their priorities.
    void QueueOn(const std::string& placementId, std::vector<std::pair<UiActionPtr, std::int32_t>> actions) {
        (*placements)[placementId]->AddListener([actions](IUiActionQueue& queue, PlacementArgs&) {
            // The listener keeps the actions, so a repeated invocation queues the same objects
            // again.
            for (const auto& [action, priority] : actions) {
                queue.Add(action, priority);
            }
        });
    }
    std::vector<std::string> Messages() const { return logs->Messages(); }

    // Declared first and so destroyed last: actions hold a reference to it, and the collection may
    // still own some when the fixture ends.
    Journal journal;
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<PlacementCollection> placements;
};

} // namespace Corvella::Tillora::Testing
