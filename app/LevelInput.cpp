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

// ---------------------------------------------------------------- interchange rows

namespace {

// Field i of a row; a field the row does not have is empty.
class RowReader {
 public:
  explicit RowReader(const std::vector<std::string>& fields) : fields_(fields) {}

  std::string_view Text(std::size_t i) const { return i < fields_.size() ? std::string_view(fields_[i]) : ""; }
  // The C library's integer conversion of 32-bit int: leading blanks, a sign, digits; a number
  // beyond the 32-bit range stops at its limit.
  int32_t I32(std::size_t i) const { return platform::AtoI(Text(i)); }
  // A 16-bit member: the low 16 bits of the 32-bit conversion.
  char16_t U16(std::size_t i) const { return static_cast<char16_t>(static_cast<uint32_t>(I32(i)) & 0xFFFFu); }
  // The low byte of the conversion, sign-extended to 16 bits.
  char16_t SignedByte(std::size_t i) const {
    return static_cast<char16_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(I32(i) & 0xFF))));
  }
  int64_t I64(std::size_t i) const {
    std::string_view t = Text(i);
    std::size_t k = 0;
    while (k < t.size() && (t[k] == ' ' || t[k] == '\t' || t[k] == '\r' || t[k] == '\n' || t[k] == '\v' || t[k] == '\f'))
      ++k;
    bool negative = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
    // Accumulated as a negative number, which reaches the lowest 64-bit value too.
    int64_t v = 0;
    bool overflow = false;
    for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) {
      const int digit = t[k] - '0';
      if (v < (INT64_MIN + digit) / 10) overflow = true;
      else v = v * 10 - digit;
    }
    if (overflow) return negative ? INT64_MIN : INT64_MAX;
    if (negative) return v;
    return v == INT64_MIN ? INT64_MAX : -v;
  }
  double F64(std::size_t i) const { return platform::AtoF(Text(i)); }
  template <std::size_t N>
  void Copy(std::size_t i, char16_t (&member)[N]) const {
    platform::SetFixedText(member, Text(i));
  }

 private:
  const std::vector<std::string>& fields_;
};

}  // namespace

void ParseImportRowA(const std::vector<std::string>& fields, SKLADBA_TRASA_LUM5& p) {
  const RowReader r(fields);
  p.value0 = r.U16(0);
  p.value8 = r.F64(1);
  r.Copy(2, p.text16);
  p.station = r.F64(3);
  p.terrain = r.F64(4);
  p.htu = r.F64(5);
  p.ut = r.F64(6);
  p.htuMark = r.U16(7);
  p.utMark = r.U16(8);
  p.pipeLevel1 = r.F64(9);
  p.pipeLevel2 = r.F64(10);
  p.value392 = r.I64(11);
  p.value400 = r.F64(12);
  r.Copy(13, p.text408);
  r.Copy(14, p.text888);
  p.value1048 = r.U16(15);
  p.dn = r.I32(16);
  r.Copy(17, p.text1056);
  p.value1536 = r.U16(18);
  p.value1538 = r.U16(19);
  for (std::size_t k = 0; k < 4; ++k) p.values1544[k] = r.F64(20 + k);
  p.value1576 = r.U16(24);
  p.value1578 = r.U16(25);
  for (std::size_t k = 0; k < 3; ++k) p.ints1580[k] = r.I32(26 + k);
  for (std::size_t k = 0; k < 12; ++k) p.values1592[k] = r.F64(29 + k);
  p.ints1688[0] = r.I32(41);
  p.ints1688[1] = r.I32(42);
  r.Copy(43, p.text1696);
  p.value1736 = r.U16(44);
  r.Copy(45, p.text1738);
  p.int1780 = r.I32(46);
  p.value1784 = r.U16(47);
  p.value1786 = r.U16(48);
  p.y = r.F64(49);
  p.x = r.F64(50);
  p.z = r.F64(51);
  p.int1836 = r.I32(52);
}

void ParseImportRowB(const std::vector<std::string>& fields, SKLADBA_SACHTA& p) {
  const RowReader r(fields);
  p.kind = r.I32(0);
  r.Copy(1, p.name);
  p.station = r.F64(2);
  p.type = r.I32(3);
  p.outflowLevel = r.F64(4);
  p.inflowLevel = r.F64(5);
  p.diameter = r.I32(6);
  p.cover = r.U16(7);
  r.Copy(8, p.coverLevel);
  p.elevationLine = r.SignedByte(9);
  r.Copy(10, p.angle);
  p.sumpDepth = r.I32(11);
  p.beddingThickness = r.F64(12);
  r.Copy(13, p.bedding);
  r.Copy(14, p.text);
  p.beddingNote = r.U16(15);
  p.dn = r.I32(16);
  r.Copy(17, p.material);
  p.profileNote = r.U16(18);
  p.slopeNote = r.U16(19);
  p.tankTableMark = r.U16(20);
  p.tankType = r.I32(21);
  p.generateRoof = r.I32(22);
  p.inletExtension = r.I32(23);
  p.tankA = r.F64(24);
  p.tankB = r.F64(25);
  p.tankC = r.F64(26);
  p.tankD = r.F64(27);
  p.tankE = r.F64(28);
  p.tankF = r.F64(29);
  p.tankG = r.F64(30);
  p.tankH = r.F64(31);
  p.tankI = r.F64(32);
  p.tankJ = r.F64(33);
  p.tankK = r.F64(34);
  p.tankWidth = r.F64(35);
  p.capacityFlow = r.F64(36);
  p.capacityVelocity = r.F64(37);
  p.actualFlow = r.F64(38);
  p.actualVelocity = r.F64(39);
  p.roughness = r.F64(40);
  p.noAutoFlow = r.U16(41);
  p.flowNote = r.U16(42);
  p.connectionSwitch = r.U16(43);
  p.dimensionPosition = r.I32(44);
  p.inflowHeight = r.I32(45);
  p.connectionType = r.I32(46);
  p.connectionDn = r.I32(47);
  p.symbol = r.I32(48);
  r.Copy(49, p.symbolText);
  p.connectionInflowLevel = r.F64(50);
  p.directionAngle = r.F64(51);
  p.y = r.F64(52);
  p.x = r.F64(53);
  p.z = r.F64(54);
  p.pipeWall = r.I32(55);
}
