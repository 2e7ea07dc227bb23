// Bedding table files of the earthwork program (Vostel): "*.ul5" and "*.uu5" in that program's
// folder. A file is text (UTF-16 after the mark FF FE, else Windows-1250), read into lines as a
// catalogue file is. A group is a header line followed by its value line: the header of group G
// is the first line but the last whose trimmed text contains G; the value line is the next one.
//
//   "[typ]"              the bedding description: the value line up to its first ";"
//   "[DN]"               pipe diameters in mm, each entry ended by ";"
//   "[Ts]"               wall thickness in mm under the pipe, entry k for diameter k
//   "[podsyp]", "[drenáž-polštář]", "[deska]"   layers in metres, entry k for diameter k
//
// A number line is a list of entries, each ended by ";"; an entry is read as its leading number
// (an empty entry is 0) and the text after the last ";" adds one more entry of 0. The value
// lines take a decimal comma, the "[DN]" line does not.
//
// The reader refuses what would give a meaningless thickness, with a message: a value line with
// fewer entries than the "[DN]" line, equal keys around the interpolated diameter, an entry that
// is not a finite number, and more than 50 entries in a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CKub {
 public:
  // Status of a lookup.
  enum : int { kFailed = 0, kExact = 1, kInterpolated = 2 };
  // A line holds at most this many entries (49 numbers and the closing entry).
  static constexpr std::size_t kMaxEntries = 50;

  // ---- on lines (no file, no message)
  // The index of the group's header line, or -1.
  static int FindGroupHeader(const std::vector<std::string>& lines, std::string_view group);
  // The entries of a number line; false when an entry is not a finite number or the line holds
  // more than kMaxEntries entries.
  static bool ReadEntries(std::string_view line, bool decimalComma, std::vector<double>& entries);

  // What a lookup found, or why it failed.
  enum class Fault { None, NoKeyGroup, NoValueGroup, BadKeys, BadValues, ShortValues, EqualKeys, NoEntry };
  struct Lookup {
    double value = 0.0;
    int status = kFailed;
    Fault fault = Fault::None;
  };
  // The value of group V for the dimension d of key group K: an exact key gives its value; the
  // first key above d (after the first entry) interpolates between it and the one before; a d
  // below the first key is extrapolated along the first two entries.
  static Lookup LookupInLines(const std::vector<std::string>& lines, std::string_view keyGroup, double dimension,
                              std::string_view valueGroup);

  // ---- on a file, with the messages
  // The text of a group's value line up to its first ";". 0 (after the messages) when the file
  // has no lines or no such group.
  static int ReadGroupLine(const std::string& path, std::string_view group, std::string& text);
  // A lookup in the file; the messages of a failure are shown, the status is kFailed then.
  static double LookupGroupValue(const std::string& path, std::string_view keyGroup, double dimension,
                                 std::string_view valueGroup, int& status);
  // The bedding thickness of the file for a pipe diameter (mm), in metres: podsyp + Ts + drenáž +
  // deska, Ts counted only under a podsyp. False at the first lookup that failed (its message
  // shown).
  static bool BeddingThickness(const std::string& path, int dn, double& metres);

  // The message of a failed lookup.
  static std::string FaultMessage(Fault fault, const std::string& path, std::string_view keyGroup, double dimension,
                                  std::string_view valueGroup);
};
