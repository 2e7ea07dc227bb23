// Group-parameter templates (".skp5"): a template that is read has its switches, apply boxes and
// depth lines in their ranges, and writes back to a file that reads to the same template.
#include "FuzzSupport.h"
#include "tools/SkupinoveParametryStok.h"

namespace {

void Check(const GroupParamsTemplate& t) {
  for (int flag : t.apply)
    if (flag != 0 && flag != 1) fuzz::Broken("a template's apply boxes are 0 or 1");
  for (int flag : t.switches)
    if (flag != 0 && flag != 1) fuzz::Broken("a template's switches are 0 or 1");
  if (t.trenchDepthRef < 0 || t.trenchDepthRef > 3 || t.pipeDepthRef < 0 || t.pipeDepthRef > 3)
    fuzz::Broken("a template's depth lines are 0 to 3");
  if (t.scaleX.find('\n') != std::string::npos || t.scaleY.find('\n') != std::string::npos)
    fuzz::Broken("a template's texts are single lines");
  GroupParamsTemplate again;
  std::string reason;
  if (!ReadGroupParamsTemplate(WriteGroupParamsTemplate(t), again, reason)) fuzz::Broken("a written template reads back");
  if (again.scaleX != t.scaleX || again.scaleY != t.scaleY || again.apply != t.apply ||
      again.datumStep != t.datumStep || again.lineSpread != t.lineSpread ||
      again.trenchDepthRef != t.trenchDepthRef || again.pipeDepthRef != t.pipeDepthRef || again.switches != t.switches)
    fuzz::Broken("a written template reads back to the same template");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  const std::string bytes(fuzz::Bytes(data, size));
  GroupParamsTemplate t;
  std::string reason;
  if (ReadGroupParamsTemplate(bytes, t, reason)) Check(t);
  else if (reason.empty()) fuzz::Broken("a refused template says why");
  return 0;
}
