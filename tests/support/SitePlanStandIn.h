// The site-plan program's window as the program finds it in the tests: it records every request
// (message, wParam, lParam) and answers nothing; a test gives the answer itself.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Window.h"

namespace testing_support {

class SitePlanStandIn final : public platform::Window {
 public:
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
    asked.push_back({message, static_cast<std::intptr_t>(wParam), lParam});
    return 0;
  }
  std::vector<std::array<std::intptr_t, 3>> asked;
};

}  // namespace testing_support
