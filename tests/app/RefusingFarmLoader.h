/*
 * Stands in for a farm loader with outcomes fixed in advance: the loads that return a farm result
 * give back a task already failed, the others succeed without doing anything, and no call changes
 * the object's state.
 */
#pragma once

// A farm loader that loads nothing: every farm load is refused, content loads end at once, and the last load's
// result is whatever the test sets (none by default).

#include "farm/loading/FarmLoader.h"
#include "framework/core/Exceptions.h"

#include <memory>
#include <string>

namespace Corvella::App::Testing {

class RefusingFarmLoader final : public Tillora::IFarmLoader {
public:
    using Result = Task<std::shared_ptr<Tillora::IFarmLoadResult>>;

    // The only place the last result is set, so a refused load leaves it as it was; with the
    // default, callers get null.
    explicit RefusingFarmLoader(std::shared_ptr<Tillora::IFarmLoadResult> last = nullptr) : last_(std::move(last)) {}

    bool IsBusy() const override { return false; }
    std::shared_ptr<Tillora::IFarmLoadResult> LastLoadResult() const override { return last_; }
    Result LoadAndInstantiateFarmAsync(const std::string&, std::shared_ptr<Tillora::FloatProgress>,
                                       CancellationToken) override {
        return Refused();
    }
    Result LoadAndInstantiateFarmAsync(const std::string&, std::shared_ptr<Tillora::FloatProgress>, Engine::GameObject*,
                                       CancellationToken) override {
        return Refused();
    }
    // Refused like a farm load, unlike LoadContentAsync, which succeeds without touching its
    // progress object.
    Result LoadAndInstantiateMissingContentAsync(std::shared_ptr<Tillora::IFarmLoadResult>,
                                                 std::shared_ptr<Tillora::FloatProgress>, CancellationToken) override {
        return Refused();
    }
    Task<> LoadContentAsync(const std::string&, std::shared_ptr<Tillora::FloatProgress>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    void PreloadFarm(const std::string&, CancellationToken) override {}

private:
    // The exception travels inside the returned task instead of being thrown at the call, so
    // callers meet it through the task.
    static Result Refused() { return Result::FromException(std::make_exception_ptr(InvalidOperationException("no"))); }
    std::shared_ptr<Tillora::IFarmLoadResult> last_;
};

} // namespace Corvella::App::Testing
