// The route section of an interchange file read as loading lines reads it, and its terrain lines
// loaded into a sewer over the whole length: whatever a file that is read holds, the loaded HTU
// and UT lines form whole stretches.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/ZelvarApp.h"
#include "exchange/InterchangeFormat.h"
#include "tools/ProfileEdits.h"

namespace {

// Every 'Z' opens a stretch that the next mark closes with a 'K'.
bool WholeStretches(const CArray<SKLADBA_TRASA>& route, char16_t SKLADBA_TRASA::*mark) {
  bool open = false;
  for (const auto& r : route) {
    const char16_t m = r.*mark;
    if (m == u'Z' && open) return false;
    if (m == u'K' && !open) return false;
    if (m == u'Z') open = true;
    if (m == u'K') open = false;
  }
  return !open;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  fuzz::ResetApplication();
  InterchangeContent file;
  std::string error;
  if (!ParseInterchange(fuzz::Bytes(data, size), InterchangeKind::Sewer, file, error, kSectionRoute)) return 0;
  const CArray<SKLADBA_TRASA>& rows = *file.lists.route;

  SKLADBA_STOKY_SCHEMA sewer;
  theApp.InitSewerRecord(sewer);
  for (double s : {0.0, 10.0, 20.0, 30.0}) {
    auto r = ZeroRecord<SKLADBA_TRASA>();
    r.station = s;
    r.terrain = 280.0 + s / 10.0;
    r.htu = 279.0;
    r.htuMark = s == 10.0 ? u'Z' : s == 30.0 ? u'K' : 0;
    sewer.route->push_back(r);
  }
  sewer.selected = 1;
  theApp.m_sewers.push_back(sewer);
  LoadLines(theApp.m_sewers, 0, rows, -1e9, 1e9, {true, true, true}, 0.0);
  const auto& route = *theApp.m_sewers[0].route;
  if (!WholeStretches(route, &SKLADBA_TRASA::htuMark) || !WholeStretches(route, &SKLADBA_TRASA::utMark)) std::abort();
  theApp.ClearModel();
  return 0;
}
