// Tank templates (".ndr5" UTF-16, older ".ndr4" 8-bit): a template that is read has a type, a roof
// switch and marks in their ranges, and writes back to a file that reads to the same template.
#include "FuzzSupport.h"
#include "panels/objects/TankTemplate.h"

namespace {

void Check(const TankTemplate& tank) {
  if (tank.type < 0 || tank.type > 3) fuzz::Broken("a template's type is 0 to 3");
  if (tank.roof < 0 || tank.roof > 1) fuzz::Broken("a template's roof switch is 0 or 1");
  for (int mark : tank.marks)
    if (mark < 0 || mark > 8) fuzz::Broken("a template's marks are positions 0 to 8");
  TankTemplate again;
  std::string reason;
  if (!ReadTankTemplate5(WriteTankTemplate5(tank), again, reason)) fuzz::Broken("a written template reads back");
  if (again.type != tank.type || again.roof != tank.roof || again.dimensions != tank.dimensions ||
      again.marks != tank.marks)
    fuzz::Broken("a written template reads back to the same template");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  const std::string bytes(fuzz::Bytes(data, size));
  TankTemplate tank;
  std::string reason;
  if (ReadTankTemplate5(bytes, tank, reason)) Check(tank);
  else if (reason.empty()) fuzz::Broken("a refused template says why");
  TankTemplate old;
  if (ReadTankTemplate4(bytes, old, reason)) Check(old);
  return 0;
}
