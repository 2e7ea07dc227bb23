// The site-plan program's window as the program finds it in the tests: it records every request
// (message, wParam, lParam) and answers nothing; a test gives the answer itself, with the blocks
// it would fill.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/SharedBlock.h"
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

// A 256-byte block as read: `text` and zero bytes after it.
inline platform::SharedBlockRead SitePlanBlock(const std::string& text) {
  platform::SharedBlockRead read;
  read.status = platform::SharedBlockStatus::Read;
  read.bytes = text;
  read.bytes.resize(256, '\0');
  return read;
}

// A reader of the blocks (the application's hook): each name's text; a block not named cannot be
// opened.
inline std::function<platform::SharedBlockRead(const std::string&)> SitePlanBlocks(
    std::map<std::string, std::string> texts) {
  return [texts = std::move(texts)](const std::string& name) {
    const auto it = texts.find(name);
    if (it != texts.end()) return SitePlanBlock(it->second);
    platform::SharedBlockRead missing;
    missing.error = 2;
    return missing;
  };
}

}  // namespace testing_support
