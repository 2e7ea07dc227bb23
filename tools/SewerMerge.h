// "Sloučení 2 profilů vodorovně": one sewer of another project file appended to the selected sewer
// at a station. The other sewer is shifted by that station, its lists are joined to the selected
// sewer's lists of the same kind, every list is put in order of stations again, and a record that
// would repeat a station goes in favour of the selected sewer's own. The selected sewer keeps its
// name, its parameters and its place in the network; the sewers joined to it stay on their
// manholes. Vertical dimensions and the reserve lists of the other sewer are not taken over.
//
// The command asks for the file and the station in one file dialog, for the sewer in the sewer
// choice (tools/SlouceniVyberStoky) when the file holds several, and ends with one undo step; a
// refusal or a cancel changes nothing and takes no step. A merge that would put points beyond the
// junction of a sewer continuing the selected sewer straight on is refused.
#pragma once

#include <string>

#include "app/Model.h"

// The file dialog of the merge: a project file to open, with the field "Staničení: " in the frame
// "Další profil připojit na staničení:" under its list of files. The field starts empty.
class CSlouceni {
 public:
  explicit CSlouceni(std::string path) : m_path(std::move(path)) {}
  // The dialog shown; false when cancelled. On a file, m_path is it and m_stationText the field.
  bool DoModal();

  std::string m_path;         // in: the file proposed (or a folder with a pattern); out: the chosen one
  std::string m_stationText;  // 1008 "Staničení: "
};

// The file merged last, proposed by the next merge (empty until then).
std::string& LastMergedFile();

// Appends `other` (a sewer read from another file; its lists are shifted in place) to sewer
// `sewer` of `sewers`, shifted by `station`. Of records with equal keys the one standing first
// stays (the sewer's own before the appended), with these exceptions: a point on which a sewer is
// joined always stays; parallel runs all stay; horizontal dimensions and surface reinstatement
// repeat only when their ends are equal too. A route point that stays takes from the one that goes
// the terrain, HTU and UT levels it lacks (HTU and UT with their section marks); where an HTU or
// UT stretch of the one ends at it and one of the other starts there, they become one stretch.
// The sewers joined to `sewer` follow their points. Returns how many records went.
int MergeSewer(SewerArray& sewers, int sewer, SKLADBA_STOKY_SCHEMA& other, double station);

// Whether `other`, shifted by `station`, leaves the selected sewer's last manhole last where a
// sewer continues it straight on (a point of its beyond that manhole would stand behind the
// continuation's junction); false after the message when it does not.
bool MergeKeepsContinuation(const SKLADBA_STOKY_SCHEMA& other, double station);

// The ribbon command. True when the model changed (and took its undo step).
bool OnSloucit();
