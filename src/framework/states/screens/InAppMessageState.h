#pragma once

// Shows one in-app message, then goes back.

#include "framework/common/Funnel.h"
#include "framework/states/Commands.h"
#include "framework/states/IState.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

#include <cstdint>
#include <memory>

namespace Corvella::States {

class InAppMessageState final : public IState {
public:
    struct Args {
        std::int32_t InAppId = 0;
        std::shared_ptr<const Corvella::Funnel> Funnel;
    };

    InAppMessageState(std::shared_ptr<IInAppMessagesFeature> feature, Args args);

    // The lazy-command callback: a GoTo of InAppMessageState with `args` when the feature (required from the
    // provider) knows the message, else null (the machine then drops the lazy command).
    static CommandPtr Create(const Args& args, IServiceProvider& serviceProvider);
    // The lazy command itself, shown as "Lazy(InAppMessageState)".
    static CommandPtr LazyGoTo(Args args);

    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

private:
    static Task<CommandPtr> Run(std::shared_ptr<IInAppMessagesFeature> feature, Args args,
                                CancellationToken cancellationToken);

    std::shared_ptr<IInAppMessagesFeature> feature_;
    Args args_;
};

} // namespace Corvella::States
