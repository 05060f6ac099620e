#pragma once

// The farm controller's test base: an engine runtime and a rig on a built-in farm.

#include "FarmControllerTestSupport.h"

#include "platform/engine/EngineTestSupport.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Testing {

// A test with an engine runtime and a rig on the built-in farm Venice (the rig goes before the runtime).
class ControllerTest : public Engine::Testing::EngineTest {
protected:
    explicit ControllerTest(const std::string& farm = "Venice")
        : rigHolder(std::make_unique<ControllerRig>(farm)), rig(*rigHolder) {}
    ~ControllerTest() override { rigHolder.reset(); }

    std::unique_ptr<ControllerRig> rigHolder;
    ControllerRig& rig;
};

} // namespace Corvella::Tillora::Testing
