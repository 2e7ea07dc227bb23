// The interpolation report ("Interpolace"): for the selected sewer the profile's values at every
// route point and every point (manhole, tank, house connection) with a station: the three terrain
// lines, the pipe invert, its slope, the trench depth and the bedding, each as the model's
// interpolation finds it. A point whose inflow level differs from its outflow level has a second
// row 0.2 mm further with the inflow side's invert and depth; a route point at a point's station
// gives way to the point. The report is fixed-width text (10 characters a column, the legend's
// first nine lines as headers), saved as a text file (UTF-16 with its byte-order mark, CR LF) or
// exported as a spreadsheet. It is read-only and rebuilt at every refresh.
//
// The logic; panels/annotations/gui/InterpolaceFormView is its window.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class CXls;

// A row of the report; a value that could not be found is 0.
struct SKLADBA_INTER {
  std::string name;              // empty for a route point
  double station = 0.0;
  double terrain = 0.0, htu = 0.0, ut = 0.0, invert = 0.0, slope = 0.0, depth = 0.0, bedding = 0.0;
  char kind = 0;                 // 'T' route point, 0 point
};

// The rows of sewer `sewer` of the model, by station.
std::vector<SKLADBA_INTER> BuildInterpolationRows(int sewer);
// The text of the rows: the header, the rule, an empty line and a line per row, each ended by
// "\r\n".
std::string InterpolationText(const std::vector<SKLADBA_INTER>& rows);

class CInterpolaceForm {
 public:
  platform::Window* m_window = nullptr;  // the panel's window: the export's front window

  // Rebuilds the rows and the text from the selected sewer (none: the rows go, the text stays).
  void OnUpdate();
  // "Ulož TXT": the text, line by line, into a file chosen in the save dialog (proposing the last
  // one). True when written.
  bool OnSaveTxt();
  // "Ulož XLS": the rows as a spreadsheet.
  bool OnSaveXls();
  // The rows into an export file.
  void WriteSheet(CXls& file, bool biff) const;

  std::string m_text;
  std::string m_lastPath;
  std::vector<SKLADBA_INTER> m_rows;
};
