/*
 * Gathers the helpers that manhole input shares: turning a typed level into an altitude, opening
 * the slope and mark position dialogs, translating mark symbols, and checking that the selected
 * sewer is still the one a dialog was opened for. A level may be an altitude or a signed offset
 * from a reference line or the cover, and ReadManholeLevel resolves both to one number.
 * SelectedSewerNow and StillSelected work as a pair: the first records the selection, the second
 * compares with it on confirmation.
 */
#include "panels/objects/ManholeFields.h"

#include "app/Catalogue.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/annotations/PositionPickers.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tools/NiveletaSpadem.h"

namespace manhole {

namespace {

const char* const kMsgOtherSewerSelected =
    "%s patří ke stoce %s, která už není vybraná.\nVyberte tuto stoku a potvrďte znovu.";
const char* const kMsgCoverNotAltitude = "Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést.";

const char* const kOutflowHelp =
    "Kótu odtoku ze šachty lze zadávat:\n\n1) \tNadmořskou výškou:\n   \tZadáte běžné číslo např. ve tvaru 280,3.\n\n"
    "2) \tHloubkou pod zvolenou linií (pod T, HTU, UT):\n   \tČíslo musí začínat znaménkem mínus, např. -1,8.\n   "
    "\tPřepínač v rámci -[Hloubku uvažovat]-\n   \trozhoduje o tom, ke které linii se hloubka odtoku dopočítá.\n   "
    "\tHloubkou lze zadat i ke kótě poklopu, pokud je zadána\n   \tv [m.n.m.].\n\n3) \tZvoleným spádem potrubí:\n   "
    "\tVýpočtové okno se otevírá tlačítkem [...].\n\nOdtok nezadávejte na úsecích s konstantním spádem, pouze na "
    "první a poslední šachtě úseku. Na šachtách bez zadané kóty odtoku bude odtok automaticky interpolován.";
const char* const kInflowHelp =
    "Kóta vtoku do šachty se zadává jen na spádišťových šachtách.\nHloubku lze zadávat:\n\n1) \tNadmořskou výškou:\n"
    "   \tZadáte běžné číslo např. ve tvaru 280,3.\n\n2) \tHloubkou pod zvolenou linií (pod T, HTU, UT):\n   \tČíslo "
    "musí začínat znaménkem mínus, např. -1,8.\n   \tPřepínač v rámci -[Hloubku uvažovat]-\n   \trozhoduje o tom, ke "
    "které linii se hloubka vtoku dopočítá.\n   \tHloubkou lze zadat i ke kótě poklopu,\n   \tpokud je zadána v "
    "[m.n.m.].\n\n3) \tZvoleným spádem potrubí:\n   \tVýpočtové okno se otevírá tlačítkem [...].\n\nNa šachtách se "
    "zadaným vtokem musí být zadaný také (odlišný) odtok.";
const char* const kCoverHelp =
    "Kótu poklopu šachty lze zadat těmito způsoby:\n\n1) \tNadmořskou výškou:\n   \tZadáte běžné číslo např. ve "
    "tvaru 280,3.\n\n2) \tPřevýšením nad zvolenou linií (nad T, HTU, UT):\n   \tČíslo musí začínat znaménkem plus "
    "nebo mínus, např. +0,15.\n   \tPřepínač ve sloupci [Převýšení uvažovat k linii]\n   \trozhoduje o tom, ke které "
    "linii se převýšení poklopu připočítá.\n\n3) \tPrázdný údaj povede k automatické interpolaci ke zvolené linii,\n"
    "   \tpodle stavu přepínače ve sloupci [Převýšení uvažovat k linii].\n   \tVýchozí stav přepínače provádí "
    "interpolaci k linii T (k terénu).";

}  // namespace

std::vector<std::string> LoadCatalogue(const char* fileName) {
  std::vector<std::string> lines;
  LoadCatalogueLines(theApp.ConfigPath(fileName), lines);
  return lines;
}

// The sign has to be looked for in the text, because "+0,15" and "0,15" give the same number once
// read.
bool IsRelativeLevel(const std::string& text) {
  const std::string t = platform::Trim(text);
  return !t.empty() && (t[0] == '+' || t[0] == '-');
}

// The result is written to level only when everything succeeded, so a refused input leaves the
// caller's value alone. With the cover as reference, "-1,8" under a cover of 280,3 gives 278.5.
bool ReadManholeLevel(const std::string& text, int reference, double station, const std::string& cover,
                      double& level, bool onlyNegativeRelative) {
  double value = 0.0;
  if (!ReadTypedNumber(text, value, ranges::kLevel)) return false;
  // With onlyNegativeRelative set, "+0,15" counts as an altitude; otherwise either sign makes the
  // number an offset.
  if (onlyNegativeRelative ? value < 0.0 : IsRelativeLevel(text)) {
    if (reference == REF_COVER) {
      // A depth below the cover needs the cover as an altitude: an empty or relative cover text
      // gives none.
      double coverLevel = 0.0;
      // The sign is tested first, as a relative cover such as "+0,15" would parse as a number and
      // pass for an altitude of 0.15.
      if (IsRelativeLevel(cover) || !ParseTypedNumber(cover, coverLevel) || coverLevel <= 0.0) {
        platform::MessageBox(kMsgCoverNotAltitude);
        return false;
      }
      value += coverLevel;
    } else if (!theApp.ParseManholeLevelInput(nullptr, station, value, reference)) {
      return false;
    }
    // The typed number passed the range before the reference was added, so the resulting altitude
    // needs its own check. The message quotes the text as typed.
    if (!ranges::kLevel.Holds(value)) {
      platform::MessageBox(platform::TypedNumberRefusal(platform::TypedNumber::OutOfRange, text, ranges::kLevel));
      return false;
    }
  }
  level = value;
  return true;
}

// The dialog starts from the present level text, and that text is replaced only on confirmation.
bool LevelBySlope(std::string& levelText, const std::string& stationText, const std::string& name,
                  platform::Window* centreOn) {
  CNiveletaSpadem2 dlg;
  dlg.m_stationText = stationText;
  dlg.m_pointName = name;
  dlg.m_result = levelText;
  dlg.m_centreOn = centreOn;
  if (!DoModal(dlg)) return false;
  levelText = dlg.m_result;
  return true;
}

bool PickMarkPosition(int& position, platform::Window* owner) {
  theApp.DisableAllPanels();
  // The result is kept in a variable so that the panels are enabled again after a cancelled choice
  // too.
  const bool ok = PickDimensionPosition(position, owner);
  theApp.EnableAllPanels();
  return ok;
}

// Numbers run from 1 and agree with SymbolName, 0 meaning no symbol: "DP 300" gives 1, "UVL" gives
// 5. The blank in "DP " and "UV " keeps other words with those two letters from matching. A text
// shorter than three characters is compared whole.
int SymbolOfText(const std::string& text) {
  static const char* const kSymbols[] = {"DP ", "DPL", "DPP", "UV ", "UVL", "UVP"};
  const std::string head = text.substr(0, 3);
  for (int i = 0; i < 6; ++i)
    if (head == kSymbols[i]) return i + 1;
  return 0;
}

std::string SymbolName(int symbol) {
  static const char* const kNames[] = {"", "DP", "DPL", "DPP", "UV", "UVL", "UVP"};
  // A number outside 0 to 6 gives an empty name, the same as 0, instead of reading past the table.
  return symbol >= 0 && symbol <= 6 ? kNames[symbol] : "";
}

void ShowOutflowHelp() { platform::MessageBox(kOutflowHelp); }
void ShowInflowHelp() { platform::MessageBox(kInflowHelp); }
void ShowCoverHelp() { platform::MessageBox(kCoverHelp); }

// The conversion comes first because a letter such as "č" takes two bytes in UTF-8, and the first
// byte alone would be no character.
char16_t FirstChar(const std::string& text, char16_t whenEmpty) {
  const std::u16string u = platform::Utf8ToUtf16(text);
  return u.empty() ? whenEmpty : u[0];
}

// A zero character becomes an empty text, not a text holding a terminator, so an empty field read
// with whenEmpty 0 comes back empty.
std::string CharText(char16_t c) { return c ? platform::Utf16ToUtf8(std::u16string(1, c)) : std::string(); }

void SetCoverLevel(SKLADBA_SACHTA& point, const std::string& text) { platform::SetFixedText(point.coverLevel, text); }

DialogSewer SelectedSewerNow() {
  SKLADBA_STOKY_SCHEMA sewer;
  DialogSewer opened;
  // The record is read only after the call succeeded; without a selected sewer the name keeps its
  // default.
  if (theApp.GetSelectedSewerQuiet(sewer, opened.index)) opened.name = platform::FixedTextUtf8(sewer.name);
  return opened;
}

bool StillSelected(const DialogSewer& opened, const std::string& pointCaption) {
  const DialogSewer now = SelectedSewerNow();
  // Both index and name must agree: after sewers are inserted or removed, the same index can
  // belong to another sewer.
  if (now.index == opened.index && now.name == opened.name) return true;
  platform::MessageBox(platform::StrFormat(kMsgOtherSewerSelected, pointCaption.c_str(), opened.name.c_str()));
  return false;
}

}  // namespace manhole
