/*
 * Makes a state by running the stored callback against the given factory, and throws first if the
 * constructor is empty.
 */
#include "framework/states/StateConstructor.h"

#include "framework/core/Exceptions.h"

namespace Corvella::States {

std::shared_ptr<IState> StateConstructor::CreateState(IStateFactory& factory,
                                                      const std::shared_ptr<IInitializeContext>& context) const {
    if (!createState_) {
        throw InvalidOperationException("The state constructor is empty.");
    }
    return createState_(factory, context);
}

} // namespace Corvella::States
