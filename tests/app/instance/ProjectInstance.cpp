// One instance of the program on a project file used exclusively, as a process of its own, for
// the tests of two instances on one file. It runs the program's document (open, save) with the
// exclusive-use option on and answers its questions as a user would; it reports on stdout.
//   project_instance hold FILE   opens FILE, reports "held 0|1", then saves it over and over
//                                (each save renames the first sewer "hold-N") until it is killed
//   project_instance open FILE   opens FILE, renames the first sewer "opener", saves once and
//                                reports "held=0|1 warned=0|1 saved=0|1"
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

namespace {

const char* const kWarning = "POZOR, na souboru pracuje jiný uživatel.";

void Rename(CZelvarDoc& doc, const std::string& name) {
  platform::SetFixedText(theApp.m_sewers[0].name, name);
  doc.SetModifiedFlag();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string role = argv[1], path = argv[2];
  testing_support::ScriptedHost host;
  theApp.m_windowState.m_exclusiveMode = 1;
  CZelvarDoc doc;
  theApp.m_pDocument = &doc;
  doc.OnNewDocument();
  if (!doc.OnOpenDocument(path)) return 3;
  bool warned = false;
  for (const auto& m : host.messages) warned = warned || m.text.rfind(kWarning, 0) == 0;
  if (role == "hold") {
    std::printf("held %d\n", theApp.m_holdsExclusivity);
    std::fflush(stdout);
    for (unsigned n = 0;; ++n) {
      Rename(doc, "hold-" + std::to_string(n));
      if (!doc.DoSave(path)) return 4;
    }
  }
  if (role != "open") return 2;
  const int held = theApp.m_holdsExclusivity;
  Rename(doc, "opener");
  const bool saved = doc.DoSave(path);
  std::printf("held=%d warned=%d saved=%d\n", held, warned ? 1 : 0, saved ? 1 : 0);
  theApp.m_pDocument = nullptr;
  return 0;
}
