/*
 * Turns typed text into a number and reports success apart from the value. Both readers trim the
 * text and parse into a local, which reaches `value` only when the parse succeeds.
 */
#include "panels/objects/NumberText.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {
void Refuse(const std::string& text, const char* field) {
  platform::AfxMessageBox(platform::StrFormat("%s: \"%s\" není číslo.", field, text.c_str()));
}
}  // namespace

bool ReadNumberText(const std::string& text, double& value, const char* field) {
  const std::string t = platform::Trim(text);
  if (t.empty()) {
    value = 0.0;
    return true;
  }
  double v = 0.0;
  // The finite check follows the parse, so a text that parses as infinity or NaN is refused too.
  if (!platform::ParseDouble(platform::CommaToPoint(t), v) || !std::isfinite(v)) {
    Refuse(text, field);
    return false;
  }
  value = v;
  return true;
}

bool ReadIntegerText(const std::string& text, int& value, const char* field) {
  const std::string t = platform::Trim(text);
  if (t.empty()) {
    value = 0;
    return true;
  }
  int v = 0;
  if (!platform::ParseInt(t, v)) {
    Refuse(text, field);
    return false;
  }
  value = v;
  return true;
}
