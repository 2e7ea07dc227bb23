// "Skupinové zadání parametrů stok": the drawing parameters of many sewers set at once. The user
// ticks sewers of the network and sets the parameters in six groups; every group whose apply box
// is ticked is copied into the drawing block of every ticked sewer. The dialog's settings can be
// saved to a template file (".skp5") and loaded from one.
//
// The template ".skp5": UTF-16 little-endian text, the byte-order mark and then 29 lines, each
// ended by "\r\n":
//   1 the X text of the scale (as typed)          2 the Y text of the scale
//   3-8 the six apply boxes, 0 or 1, in the order of the groups (scale, trench depth, pipe-bottom
//       depth, datum plane, levels and legend, tables)
//   9 the datum-plane step                       10 the datum-plane spread
//   11 the trench-depth line, 0 to 3             12 the pipe-bottom depth line, 0 to 3
//   13-29 the seventeen switches, 0 or 1, in the order of GroupParamSwitches()
// A file that is not a whole template (no byte-order mark, another count of lines, a line that
// holds no whole number where one belongs or a value its field cannot take) is refused with a
// message and the dialog keeps its settings.
//
// A scale or a datum-plane value that is no number, or one the drawing cannot use (a scale of 0:
// the profile divides by it), is refused with a message and nothing is applied; the ranges are
// those of the drawing settings ("Parametry výkresu"). Applying takes one undo step and rebuilds
// the profile.
//
// This is the logic; tools/gui/SkupinoveParametryStokDlg is its window.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/SettingsSheets.h"

// One switch of the groups "Kóty a legenda" and "Tabulky": its control, its caption and its
// field in the drawing block (a level row or a band).
struct GroupParamSwitch {
  int control;
  const char* caption;
  bool band;  // m_bandEnabled, else m_rowEnabled
  int index;
};
// The seventeen switches in the order of the template: the eight of "Kóty a legenda", then the
// nine of "Tabulky".
const std::array<GroupParamSwitch, 17>& GroupParamSwitches();
constexpr std::size_t kLevelSwitchCount = 8;

// The six groups, in the order of their apply boxes (controls 1077 to 1082).
enum GroupParamGroup : int { GROUP_SCALE, GROUP_TRENCH, GROUP_PIPE, GROUP_DATUM, GROUP_LEVELS, GROUP_TABLES,
                             kGroupCount };
constexpr int kApplyBoxFirst = 1077;

// What a template holds.
struct GroupParamsTemplate {
  std::string scaleX = "200";
  std::string scaleY = "100";
  std::array<int, kGroupCount> apply{};
  int datumStep = 15;
  int lineSpread = 5;
  int trenchDepthRef = 3;  // 0 terrain, 1 rough grading, 2 finished terrain, 3 the lowest line
  int pipeDepthRef = 3;    // the same; the block stores 10 + this
  std::array<int, 17> switches{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
constexpr std::size_t kGroupTemplateLines = 29;

// The bytes of a ".skp5" file.
std::string WriteGroupParamsTemplate(const GroupParamsTemplate& t);
// A ".skp5" file's bytes into a template; false with the reason (a Czech text) when the bytes are
// no template, `t` untouched then.
bool ReadGroupParamsTemplate(const std::string& bytes, GroupParamsTemplate& t, std::string& reason);

// What the dialog asks of its window: the controls into the members and back, the keys into a
// refused field, and the dialog on top again after a file dialog.
class SkupinoveParametryHost : public SettingsPageHost {
 public:
  virtual void BringToTop() = 0;
};

class CSkupinoveParametryStok {
 public:
  void SetHost(SkupinoveParametryHost* host) { m_host = host; }

  // The check list: every sewer of the model in the order of the sewer lists, none ticked.
  void OnInitDialog();
  // 1010 "Vybrat vše" and 1011 "Zrušit výběr".
  void OnSelectAll();
  void OnSelectNone();
  // A change of a group's control ticks the group's apply box: the chosen entry of 1026 or 1027
  // (typing alone does not), a radio 1300-1303 or 1304-1307, the text of 1065 or 1066, a switch
  // of "Kóty a legenda" or "Tabulky".
  void OnGroupChanged(int control);
  // 1032 "Nastavit společné parametry vybraných stok": the ticked groups into the drawing block
  // of every ticked sewer, one undo step and the profile rebuilt. False when a field was refused
  // (nothing applied).
  bool OnApplyToSelected();
  // 1041 "Uložit šablonu" and 1042 "Načíst šablonu". Loading shows the loaded settings.
  void OnSaveTemplate();
  void OnLoadTemplate();

  // The settings as a template and back (the step and spread as their texts); false, with the
  // message and the keys in the field, when a step or spread is refused.
  bool ReadFields(GroupParamsTemplate& t);
  void ShowFields(const GroupParamsTemplate& t);

  std::vector<std::pair<std::string, int>> m_sewerList;  // 1120 "Seznam stok": name, sewer index
  std::vector<int> m_ticked;                             // its ticks, 0 or 1
  std::string m_scaleX = "200";                          // 1026
  std::string m_scaleY = "100";                          // 1027
  std::array<int, kGroupCount> m_apply{};                // 1077 to 1082
  std::string m_datumStep = "15";                        // 1065
  std::string m_lineSpread = "5";                        // 1066
  int m_trenchDepthRef = 3;                              // radios 1300-1303
  int m_pipeDepthRef = 3;                                // radios 1304-1307
  std::array<int, 17> m_switches{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::string m_templatePath;

 private:
  void TakeControls() { if (m_host) m_host->UpdateData(true); }
  void ShowControls() { if (m_host) m_host->UpdateData(false); }

  SkupinoveParametryHost* m_host = nullptr;
};

// The ribbon command "Skupinové parametry stok": the dialog, with the data panels minimised.
void OnSkupinoveParamStok();
