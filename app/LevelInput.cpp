#include "app/LevelInput.h"

#include <algorithm>
#include <climits>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

char16_t LineOfRadio(int radio) {
  switch (radio) {
    case 1: return u'H';
    case 2: return u'U';
    case 3: return u'P';
    default: return u'T';
  }
}

bool Contains(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

void RemoveAll(std::u16string& text, char16_t c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

// The sign of a level text: '-' when it holds one (it wins over '+'), else '+' when it holds
// one, else none.
char16_t SignOf(std::u16string_view text) {
  if (Contains(text, u'-')) return u'-';
  if (Contains(text, u'+')) return u'+';
  return 0;
}

// The line letter: tested in the order H, U, T, P; the last one found wins.
char16_t LetterOf(std::u16string_view text, char16_t none) {
  char16_t letter = none;
  for (char16_t c : {u'H', u'U', u'T', u'P'})
    if (Contains(text, c)) letter = c;
  return letter;
}

std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

}  // namespace

void CZelvarApp::ParseDimensionInput(double station, std::string& text, int lineRadio) {
  std::u16string t = platform::Utf8ToUtf16(platform::ToUpper(platform::CommaToPoint(text)));
  const char16_t sign = SignOf(t);
  char16_t letter = LetterOf(t, 0);
  const bool interpolate = Contains(t, u'=');
  t.erase(std::remove_if(t.begin(), t.end(), [](char16_t c) { return c != u'.' && (c < u'0' || c > u'9'); }),
          t.end());
  if (sign != 0 && letter == 0) letter = LineOfRadio(lineRadio);
  const double value = platform::AtoF(platform::Utf16ToUtf8(t));
  text.clear();

  if (interpolate) {
    SKLADBA_STOKY_SCHEMA sewer;
    int s = -1;
    double level = 0.0;
    if (!GetSelectedSewer(sewer, s) || !InterpolateLevel(s, letter, station, level)) return;
    text = platform::StrFormat("%.3f", sign == u'-' ? level - value : level + value);
    return;
  }
  if (letter != 0) text += static_cast<char>(letter);
  if (sign != 0) text += static_cast<char>(sign);
  text += platform::StrFormat("%.3f", value);
}

bool CZelvarApp::ParseLevelInput(double station, std::u16string_view text, int sewer, double& altitude) {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= m_sewers.size()) return false;
  std::u16string t = AsciiUpper(text);
  const char16_t sign = SignOf(t);
  RemoveAll(t, u'+');
  RemoveAll(t, u'-');
  const char16_t letter = LetterOf(t, u'T');
  for (char16_t c : {u'H', u'U', u'T', u'P'}) RemoveAll(t, c);
  const double value = platform::AtoF(platform::Utf16ToUtf8(t));
  if (sign == 0) {
    altitude = value;
    return true;
  }
  // A level floating with a line exists only where the line does.
  double level = 0.0;
  if (!InterpolateLevel(sewer, letter, station, level)) return false;
  altitude = sign == u'-' ? level - value : level + value;
  return true;
}

bool CZelvarApp::ParseLevelInput(double station, std::string_view utf8, int sewer, double& altitude) {
  return ParseLevelInput(station, std::u16string_view(platform::Utf8ToUtf16(utf8)), sewer, altitude);
}

std::string GetLevelInputHelp() {
  return "Kótu lze zadávat:\n\n"
         "1) Nadmořskou výškou:\nZadáte běžné číslo např. ve tvaru 280,3.\n\n"
         "2) Hloubkou pod zvolenou linií (pod T, HTU, UT, P):\n"
         "Číslo musí začínat znaménkem '+' nebo '-', např. -1,8.\n"
         "Niveleta bude plovoucí, bude se měnit se svislým posuvem linie.\n"
         "Přepínač se čtyřmi tlačítky v rámci -[Hloubku uvažovat]-\n"
         "rozhoduje o tom, ke které linii bude hloubka odtoku vztažená.\n\n"
         "3) Interpolací:\nVýraz musí obsahovat znaménko '=', např. -1,8=.\n"
         "Niveleta bude dopočítána interpolací ke zvolené linii a\n"
         "bude zobrazena nadmořskou výškou.\n";
}

void CZelvarApp::PackTankForDialog(int point) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!GetSelectedSewer(sewer, s)) return;
  m_dialogPoint = point;
  EapStrArray.clear();
  if (!sewer.points || point < 0 || static_cast<std::size_t>(point) >= sewer.points->size()) return;
  EapStrArray = TankDialogFields((*sewer.points)[static_cast<std::size_t>(point)]);
}

std::vector<std::string> TankDialogFields(const SKLADBA_SACHTA& p) {
  std::vector<std::string> fields;
  auto fixed = [](double v) { return platform::StrFormat("%.3f", v); };
  fields.push_back(platform::StrFormat("%d", p.tankType));
  fields.push_back(platform::StrFormat("%d", p.generateRoof));
  fields.push_back(platform::StrFormat("%.d", p.inletExtension));   // empty for 0
  for (double v : {p.tankA, p.tankB, p.tankC, p.tankD, p.tankE, p.tankF, p.tankG, p.tankH, p.tankI, p.tankWidth})
    fields.push_back(fixed(v));
  fields.push_back(fixed(p.outflowLevel));
  fields.push_back(fixed(p.inflowLevel));
  fields.push_back(fixed(p.tankJ));
  fields.push_back(fixed(p.tankK));
  for (int32_t v : p.levelMarkPositions) fields.push_back(platform::StrFormat("%d", v));
  return fields;
}
