#pragma once

// AsyncAction: the base of named actions, keeping the funnel of the flow that created them.
// DelegateAction: an action over a callback, optionally run on the thread pool.

#include "framework/app/IAsyncAction.h"
#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella {

class AsyncAction : public IAsyncAction<> {
public:
    using Callback = std::function<void(const CancellationToken&)>;

    explicit AsyncAction(std::shared_ptr<const Corvella::Funnel> funnel = nullptr) : funnel_(std::move(funnel)) {}

    const std::shared_ptr<const Corvella::Funnel>& Funnel() const noexcept { return funnel_; }
    // The short class name.
    std::string ToString() const override;

    // A DelegateAction without tag, run synchronously; ArgumentNullException "action" for an empty callback.
    static std::shared_ptr<IAsyncAction<>> FromDelegate(Callback callback);

private:
    std::shared_ptr<const Corvella::Funnel> funnel_;
};

// Holds the optional tag: "DelegateAction" without one, else "DelegateAction(" + tag + ")".
class DelegateActionTag {
public:
    explicit DelegateActionTag(std::string tag = {}) : tag_(std::move(tag)) {}
    virtual ~DelegateActionTag() = default;
    const std::string& Tag() const noexcept { return tag_; }
    std::string TagText() const {
        return tag_.empty() ? std::string("DelegateAction") : "DelegateAction(" + tag_ + ")";
    }

private:
    std::string tag_;
};

class DelegateAction final : public DelegateActionTag, public IAsyncAction<> {
public:
    using Callback = AsyncAction::Callback;

    // ArgumentNullException "action" for an empty callback.
    explicit DelegateAction(Callback callback, std::string tag = {}, bool runOnThreadPool = false);

    // On the thread pool: the callback runs there (a token cancelled before it starts cancels the task).
    // Otherwise a cancelled token gives a cancelled task, else the callback runs now.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    std::string ToString() const override { return TagText(); }

private:
    static Task<> RunInline(Callback callback, CancellationToken cancellationToken);

    Callback callback_;
    bool runOnThreadPool_;
};

} // namespace Corvella
