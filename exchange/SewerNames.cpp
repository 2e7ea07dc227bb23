#include "exchange/SewerNames.h"

#include "app/ZelvarApp.h"
#include "platform/Text.h"

bool IsSewerNameFree(std::string_view name, int skip, int alsoSkip) {
  // The name as a sewer record would keep it (cut to its field).
  char16_t stored[160];
  platform::SetFixedText(stored, name);
  const std::u16string_view wanted = platform::FixedText(stored);
  for (std::size_t i = 0; i < theApp.m_sewers.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index != skip && index != alsoSkip && platform::FixedText(theApp.m_sewers[i].name) == wanted) return false;
  }
  return true;
}
