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

// The line a level text names. The names of the lines are read whole: "HTU" is the HTU line and
// "UT" the UT line (the T inside them names nothing), "T" the terrain, "P" the pipe bottom, and
// the stored letters "H" and "U" name HTU and UT. A run of letters that is no name counts letter
// by letter. Of several lines named, P wins over T, T over U, U over H.
char16_t LetterOf(std::u16string_view text, char16_t none) {
  static constexpr char16_t kByRank[] = {u'H', u'U', u'T', u'P'};
  int best = -1;
  const auto name = [&best](char16_t c) {
    for (int rank = 0; rank < 4; ++rank)
      if (kByRank[rank] == c) best = std::max(best, rank);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] < u'A' || text[i] > u'Z') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] >= u'A' && text[end] <= u'Z') ++end;
    const std::u16string_view run = text.substr(i, end - i);
    if (run == u"HTU") name(u'H');
    else if (run == u"UT") name(u'U');
    else
      for (char16_t c : run) name(c);
    i = end;
  }
  return best < 0 ? none : kByRank[best];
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
