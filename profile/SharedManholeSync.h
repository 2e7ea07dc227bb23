// The synchronisation of shared manholes. A manhole where sewers meet is held several times in
// the model: as a point of the parent sewer and as the first point of every sewer hanging on
// it. Once a second (the view's timer 2, while the program option is on) a run makes these
// copies agree and checks the junctions, in seven passes over the model:
//   1. terrain, HTU and UT route levels, the outflow level and the manhole attributes, from the
//      parent's point to the hanging sewers' first points;
//   2. a house connection's DN to the first reach of the sewer hanging on it;
//   3. that reach's DN back to a connection that has none;
//   4. the manhole bottoms at junctions (a warning only);
//   5. the manhole type;
//   6. the object kind of a hanging sewer's first point;
//   7. crossings whose protection zone the pipe enters (a report only).
// Every change and every finding is one line of the run's log. The run keeps nothing between
// runs; it works on theApp's model in place and asks the model services of the application.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Model.h"
#include "app/SewerTree.h"

// A route list's point at exactly the station: its index, or -1 with `low` the index at which
// the station goes to keep the list sorted (an empty list: -1 and low 0).
int FindRoutePointOrInsertIndex(const CArray<SKLADBA_TRASA>& route, double station, int& low, int& high, int& probe);

// The label of a member's log lines: "sewer / point", padded or cut to exactly 15 characters.
std::string MemberLabel(const SKLADBA_STOKY_SCHEMA& sewer, const SKLADBA_SACHTA& point);

// An angle text as a number: blanks, a sign, digits with '.'; 0 for anything else.
double AngleTextValue(const char16_t (&text)[20]);

// Where the facing edges of two pipe channels laid through a manhole's centre at the angle d
// (degrees) meet, as the distance from the centre (mm); DN in mm.
double ChannelMeetDistance(int dnA, int dnB, double d);

class SharedManholeSync {
 public:
  // lastLoggedLine: the last complete line of the log window, when the window exists (the
  // bottom warning is not repeated under itself); null when there is no window. reported: the
  // findings of the checks (passes 4 and 7) of the previous run, replaced by this run's; a
  // finding that still holds is not written again.
  explicit SharedManholeSync(std::function<std::string()> lastLoggedLine = {},
                             std::vector<std::string>* reported = nullptr);

  // One run over theApp's model. Afterwards changed, logged and log tell what it did.
  void Run();

  bool changed = false;
  bool logged = false;
  std::string log;

 private:
  using Group = CArray<SKLADBA_ZAVISLOST>;
  // A point that can stand in a junction group of two or more: a point with sewers hanging on
  // it, or the first point of a sewer that hangs on a parent.
  struct Candidate {
    int sewer;
    int point;
  };
  // Runs a pass over the candidates in worklist order; filter decides who enters the worklist,
  // process handles a group of two or more. Pass 5 (eachStarts) starts a group at every point.
  void WorklistPass(const std::function<bool(const SKLADBA_SACHTA&)>& filter,
                    const std::function<void(const Group&)>& process, bool eachStarts = false);
  void Levels(const Group& group);
  void ConnectionDnToSewer(const Group& group);
  void SewerDnToConnection(const Group& group);
  void ManholeBottoms(const Group& group);
  void ManholeTypes(const Group& group);
  void ObjectKinds();
  void CrossingZones();
  void Write(const std::string& line, bool change);
  void Report(const std::string& line);
  SKLADBA_SACHTA* PointAt(const SKLADBA_ZAVISLOST& entry);

  std::function<std::string()> lastLoggedLine_;
  std::vector<std::string>* reported_ = nullptr;
  std::vector<std::string> findings_;
  std::vector<Candidate> candidates_;
  JunctionIndex* index_ = nullptr;
};
