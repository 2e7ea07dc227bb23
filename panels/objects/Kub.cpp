/*
 * Finds the value belonging to a pipe diameter in a bedding table, exactly or by linear
 * interpolation, and adds up the layers under the pipe. LookupInLines does the work on lines
 * already loaded and reports a fault code without any message. LookupGroupValue wraps it with
 * loading the file and showing the fault, and BeddingThickness calls that four times, so the file
 * is read anew for each layer.
 */
#include "panels/objects/Kub.h"

#include <cmath>

#include "app/Catalogue.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgNoLines = "Nemohu nalézt soubor\n%s\nVýpočet nemůže pokračovat";
const char* const kMsgNoGroupRead = "V souboru\n%s\nnemohu nalézt skupinu %s\n";
const char* const kMsgNoGroup = "V souboru\n%s\nnemohu nalézt skupinu %s\nvýpočet nemůže pokračovat";
const char* const kMsgNoEntry = "V souboru\n%s\nchybí pro rozměr %.0f\nve skupinách %s-%s údaje\nvýpočet nemůže pokračovat";
const char* const kMsgBadEntries =
    "V souboru\n%s\nmá skupina %s neplatné údaje\n(číslo mimo rozsah nebo víc než 49 hodnot)\nvýpočet nemůže "
    "pokračovat";
const char* const kMsgShortValues = "V souboru\n%s\nmá skupina %s méně údajů než skupina %s\nvýpočet nemůže pokračovat";
const char* const kMsgEqualKeys =
    "V souboru\n%s\nmá skupina %s dva stejné rozměry, pro rozměr %.0f nelze interpolovat\nvýpočet nemůže pokračovat";

// An empty file fails like a missing one, since the test is on the lines obtained.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  LoadTextFileLines(path, lines);  // a missing file is reported there
  if (!lines.empty()) return true;
  platform::AfxMessageBox(platform::StrFormat(kMsgNoLines, path.c_str()));
  return false;
}

// The %s of the formats needs a terminated string, which a string_view does not promise.
std::string Group(std::string_view group) { return std::string(group); }

}  // namespace

// The group text may stand anywhere in the line, and the first such line wins. Because the last
// line is excluded, callers may read the line after the header without a check. Writing i + 1 <
// size also copes with no lines, where size - 1 would wrap around.
int CKub::FindGroupHeader(const std::vector<std::string>& lines, std::string_view group) {
  // The last line cannot be a header: it has no value line after it.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (platform::Trim(lines[i]).find(group) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// For example "100;150;200" gives 100, 150 and 0: the 200 has no closing ";" and is replaced by
// the final entry.
bool CKub::ReadEntries(std::string_view line, bool decimalComma, std::vector<double>& entries) {
  entries.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t semi = line.find(';', start);
    // Tested before the end of the line is accepted, so that the closing entry still fits: 49
    // numbers pass and become 50 entries, a 50th number is refused.
    if (entries.size() >= kMaxEntries) return false;
    if (semi == std::string_view::npos) break;
    std::string entry(line.substr(start, semi - start));
    if (decimalComma) entry = platform::CommaToPoint(entry);
    const double value = platform::AtoF(entry);
    // "1e999", "inf" and "nan" read as numbers but give no thickness.
    if (!std::isfinite(value)) return false;
    entries.push_back(value);
    start = semi + 1;
  }
  // The text after the last ";" is not read: it is one more entry of 0.
  entries.push_back(0.0);
  return true;
}

// Keys are expected in ascending order, as the scan ends at the first one above d. With keys 100
// and 200, values 0.1 and 0.2 and d = 150 the result is 0.1 + 0.1 / 100 * 50 = 0.15. The key group
// is checked fully before the value group, so when both are bad the fault names the key group.
CKub::Lookup CKub::LookupInLines(const std::vector<std::string>& lines, std::string_view keyGroup, double d,
                                 std::string_view valueGroup) {
  Lookup result;
  const int keyHeader = FindGroupHeader(lines, keyGroup);
  if (keyHeader < 0) {
    result.fault = Fault::NoKeyGroup;
    return result;
  }
  std::vector<double> keys, values;
  if (!ReadEntries(lines[static_cast<std::size_t>(keyHeader) + 1], false, keys)) {
    result.fault = Fault::BadKeys;
    return result;
  }
  const int valueHeader = FindGroupHeader(lines, valueGroup);
  if (valueHeader < 0) {
    result.fault = Fault::NoValueGroup;
    return result;
  }
  if (!ReadEntries(lines[static_cast<std::size_t>(valueHeader) + 1], true, values)) {
    result.fault = Fault::BadValues;
    return result;
  }
  // Every diameter needs its value; a shorter value line would leave one without.
  if (values.size() < keys.size()) {
    result.fault = Fault::ShortValues;
    return result;
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == d) {
      result.value = values[k];
      result.status = kExact;
      return result;
    }
    // The first key has no predecessor, so a smaller d waits for the second: with the same table d
    // = 50 gives 0.1 + 0.001 * (-50) = 0.05.
    if (keys[k] > d && k > 0) {
      const double span = keys[k] - keys[k - 1];
      // Two equal keys (only the first two can be, the scan stops at the first key above d).
      if (span == 0.0) {
        result.fault = Fault::EqualKeys;
        return result;
      }
      const double value = values[k - 1] + (values[k] - values[k - 1]) / span * (d - keys[k - 1]);
      // Finite entries can still overflow in the difference or the product.
      if (!std::isfinite(value)) {
        result.fault = Fault::BadValues;
        return result;
      }
      result.value = value;
      result.status = kInterpolated;
      return result;
    }
  }
  // Reached when d lies above the keys; the closing 0 is never above a positive d and so cannot
  // serve as an upper neighbour.
  result.fault = Fault::NoEntry;
  return result;
}

std::string CKub::FaultMessage(Fault fault, const std::string& path, std::string_view keyGroup, double d,
                               std::string_view valueGroup) {
  const std::string k = Group(keyGroup), v = Group(valueGroup);
  switch (fault) {
    case Fault::NoKeyGroup: return platform::StrFormat(kMsgNoGroup, path.c_str(), k.c_str());
    case Fault::NoValueGroup: return platform::StrFormat(kMsgNoGroup, path.c_str(), v.c_str());
    case Fault::BadKeys: return platform::StrFormat(kMsgBadEntries, path.c_str(), k.c_str());
    case Fault::BadValues: return platform::StrFormat(kMsgBadEntries, path.c_str(), v.c_str());
    case Fault::ShortValues: return platform::StrFormat(kMsgShortValues, path.c_str(), v.c_str(), k.c_str());
    case Fault::EqualKeys: return platform::StrFormat(kMsgEqualKeys, path.c_str(), k.c_str(), d);
    case Fault::NoEntry: return platform::StrFormat(kMsgNoEntry, path.c_str(), d, k.c_str(), v.c_str());
    case Fault::None: break;
  }
  return {};
}

// Without a ";" the whole line is taken, since find then returns npos. On failure text keeps its
// old content.
int CKub::ReadGroupLine(const std::string& path, std::string_view group, std::string& text) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return 0;
  const int header = FindGroupHeader(lines, group);
  if (header < 0) {
    platform::AfxMessageBox(platform::StrFormat(kMsgNoGroupRead, path.c_str(), Group(group).c_str()));
    return 0;
  }
  const std::string& line = lines[static_cast<std::size_t>(header) + 1];
  text = line.substr(0, line.find(';'));
  return 1;
}

double CKub::LookupGroupValue(const std::string& path, std::string_view keyGroup, double d,
                              std::string_view valueGroup, int& status) {
  // Set first, so that each early return reports failure. Callers must test the status, because
  // 0.0 is also a valid value.
  status = kFailed;
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return 0.0;
  const Lookup found = LookupInLines(lines, keyGroup, d, valueGroup);
  if (found.status == kFailed) {
    platform::AfxMessageBox(FaultMessage(found.fault, path, keyGroup, d, valueGroup));
    return 0.0;
  }
  status = found.status;
  return found.value;
}

// The layers are read in a fixed order and the first failure ends the sum, leaving metres
// untouched. With podsyp 0.1, Ts 50 mm and a slab of 0.1 the result is 0.1 + 0.05 + 0.1 = 0.25;
// with podsyp 0 it is 0.1.
bool CKub::BeddingThickness(const std::string& path, int dn, double& metres) {
  int status = kFailed;
  // Ts is the only one of the four in millimetres.
  const double ts = LookupGroupValue(path, "[DN]", dn, "[Ts]", status) * 0.001;
  if (status == kFailed) return false;
  const double podsyp = LookupGroupValue(path, "[DN]", dn, "[podsyp]", status);
  if (status == kFailed) return false;
  const double drainage = LookupGroupValue(path, "[DN]", dn, "[drenáž-polštář]", status);
  if (status == kFailed) return false;
  const double slab = LookupGroupValue(path, "[DN]", dn, "[deska]", status);
  if (status == kFailed) return false;
  // Without a podsyp the pipe lies on the trench bottom: its wall under it is not bedding.
  const double sum = podsyp + (podsyp != 0.0 ? ts : 0.0) + drainage + slab;
  // Four finite layers may still add up to infinity; the message then names the podsyp group.
  if (!std::isfinite(sum)) {
    platform::AfxMessageBox(FaultMessage(Fault::BadValues, path, "[DN]", dn, "[podsyp]"));
    return false;
  }
  metres = sum;
  return true;
}
