// The two settings sheets as logic. "Parametry výkresu" (CSheetP) edits the drawing block of the
// selected sewer and can save it as the default "profil.cfg"; "Parametry programu" (CSheetS)
// edits the program block, the options of the window block and the layer table, and can save
// "program.cfg" with "profil.cfg".
//
// A page holds the values of its controls as members: numeric fields as the text the user typed,
// check boxes as 0/1, radio groups and drop-down lists as an index. Its window (app/gui) only
// copies the controls into the members and back (SettingsPageHost::UpdateData); the page checks
// the texts when it is applied and refuses a text that is not a number of the field's kind with a
// message, leaving the page open with the keys in the refused field. A page whose window was
// never shown is not applied: its members still hold what the sheet loaded.
//
// Applying a page (Apply, OK, "Ulož", and a spinner of "Úprava") writes its fields into their
// block and rebuilds the profile. The commands CZelvarApp::OnParamVykresu / OnParamProgramu run
// a sheet through CZelvarApp::m_runSettingsSheet, which the windows install.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/NumberRanges.h"

// What a page asks of its window.
class SettingsPageHost {
 public:
  virtual ~SettingsPageHost() = default;
  // save: the controls into the page's members; otherwise the members into the controls.
  virtual void UpdateData(bool save) = 0;
  // The keys go to a control of the page (after its value was refused).
  virtual void FocusControl(int id) = 0;
};

// The text of a field as a number in its range (app/NumberRanges.h; a decimal comma is taken as
// a point); false with the message "Zadejte číslo od .. do ..." shown when it is no number or
// lies outside. The integer form reads a whole number whatever the range says.
bool ExchangeNumber(const std::string& text, const platform::NumberRange& range, int32_t& value);
bool ExchangeNumber(const std::string& text, const platform::NumberRange& range, double& value);
// An integer within [low, high]; false with the range message otherwise.
bool ExchangeRange(const std::string& text, int32_t low, int32_t high, int32_t& value);
// ExchangeNumber for a control of a window: on refusal the keys go to the control.
bool ExchangeField(SettingsPageHost* host, int control, const std::string& text, const platform::NumberRange& range,
                   int32_t& value);

class CSettingsPage {
 public:
  CSettingsPage(int dialogId, const char* caption) : m_dialogId(dialogId), m_caption(caption) {}
  virtual ~CSettingsPage() = default;
  CSettingsPage(const CSettingsPage&) = delete;
  CSettingsPage& operator=(const CSettingsPage&) = delete;

  int DialogId() const { return m_dialogId; }
  const char* Caption() const { return m_caption; }
  // The page's window, set when the page is first shown; a page without one is not applied.
  void SetHost(SettingsPageHost* host) { m_host = host; }
  SettingsPageHost* Host() const { return m_host; }
  bool HasWindow() const { return m_host != nullptr; }

  // Apply: the controls into the members, the fields checked and written into their block, the
  // profile rebuilt. False, with the message shown, when a field is refused or the page cannot
  // be applied (nothing is written then).
  virtual bool OnApply() = 0;
  // The controls taken and the fields checked, nothing written (the first step of OK, so that a
  // refusal on one page leaves every page unapplied).
  virtual bool CheckFields() = 0;

 protected:
  void TakeControls() { if (m_host) m_host->UpdateData(true); }
  void ShowControls() { if (m_host) m_host->UpdateData(false); }
  // A field of the page: its text as a number in its range; on refusal the keys go to the control.
  bool Field(int control, const std::string& text, const platform::NumberRange& range, int32_t& value);
  bool Field(int control, const std::string& text, const platform::NumberRange& range, double& value);
  static void RebuildProfile();

 private:
  int m_dialogId;
  const char* m_caption;
  SettingsPageHost* m_host = nullptr;
};

// ---------------------------------------------------------------- drawing pages

// A page of the drawing block of the selected sewer.
class CDrawingPage : public CSettingsPage {
 public:
  using CSettingsPage::CSettingsPage;
  virtual void Load(const DrawingParams& d) = 0;
  // The checked fields into `d`; false (d unchanged) when one is refused.
  virtual bool Store(DrawingParams& d) = 0;
  // The selected sewer's block gets the fields; "Úprava" also marks the document modified.
  bool OnApply() override;
  bool CheckFields() override;

 protected:
  bool m_marksModified = false;
};

// "Měřítka": the horizontal and vertical scale (editable combos).
class CParamP1 final : public CDrawingPage {
 public:
  CParamP1() : CDrawingPage(130, "Měřítka") {}
  static const std::vector<int>& HorizontalScales();  // 100 .. 10000
  static const std::vector<int>& VerticalScales();    // 10 .. 200
  std::string m_scaleH;                                // control 1026
  std::string m_scaleV;                                // control 1027
  void Load(const DrawingParams& d) override;
  bool Store(DrawingParams& d) override;
};

// "Úprava": the depth references, the datum-plane step and the line spread with their spinners.
class CParamP2 final : public CDrawingPage {
 public:
  CParamP2() : CDrawingPage(166, "Úprava") { m_marksModified = true; }
  int m_trenchDepthRef = 0;      // radios 1300-1303
  std::string m_datumStep;       // edit 1065, spinner 1069
  std::string m_lineSpread;      // edit 1066, spinner 1070
  int m_pipeDepthRef = 0;        // radios 1304-1307 (the block stores 10 + index)
  void Load(const DrawingParams& d) override;
  bool Store(DrawingParams& d) override;
  // A spinner step on "Odskok" (1069) or "Rozptyl" (1070): up +1, down -1, never below 0; the
  // value is shown and the page applied at once. Nothing but the message without a sewer.
  void OnSpin(int spinner, int step);
};

// "Kóty, tabulky": the 17 switches of the bands and rows.
class CParamP3 final : public CDrawingPage {
 public:
  CParamP3() : CDrawingPage(188, "Kóty, tabulky") {}
  struct Switch {
    int control;
    const char* caption;
    int offset;  // in the drawing block
  };
  static const std::array<Switch, 17>& Switches();
  std::array<int, 17> m_checks{};
  void Load(const DrawingParams& d) override;
  bool Store(DrawingParams& d) override;
};

// ---------------------------------------------------------------- program pages

// A page of the program block (and the window block's options).
class CProgramPage : public CSettingsPage {
 public:
  using CSettingsPage::CSettingsPage;
  virtual void Load() = 0;
  // The checked fields into the blocks of the application (with `write` false only checked);
  // false (nothing written) when one is refused.
  virtual bool Store(bool write = true) = 0;
  bool OnApply() override;
  bool CheckFields() override;
};

// "Písmo": the font file and the text heights.
class CParamS1 final : public CProgramPage {
 public:
  CParamS1() : CProgramPage(160, "Písmo") {}
  std::string m_fontFile;    // 1067
  std::string m_lowText;     // 1000
  std::string m_tallText;    // 1001
  std::string m_widthFactor; // 1002
  std::string m_text3d;      // 1003
  void Load() override;
  bool Store(bool write = true) override;
  void OnButtonTtf();        // 1052: a TrueType face, with ".ttf"
  void OnButtonShx();        // 1053: an AutoCAD font file, its name only
};

// "Úprava" of the program: labels, precision, line styles, the default heading position.
class CParamS2 final : public CProgramPage {
 public:
  CParamS2() : CProgramPage(191, "Úprava") {}
  int m_angleAfterName = 0;     // 1025
  int m_labelMainSewer = 0;     // 1026
  std::string m_twoLineFromDn;  // 1063
  int m_crossingAllLines = 0;   // 1069-1070
  int m_placeConnections = 0;   // 1027
  int m_hideConnections = 0;    // 1080
  int m_slopeDecimals = 0;      // 1071-1072
  int m_stationDm = 0;          // 1073-1074
  int m_labelCadastre = 0;      // 1077
  int m_labelSurfaces = 0;      // 1078
  int m_labelParcels = 0;       // 1079
  int m_thickWall = 0;          // 1075-1076
  int m_textOverlap = 0;        // 1130-1132
  std::string m_headingX;       // 1083
  std::string m_headingY;       // 1091
  void Load() override;
  bool Store(bool write = true) override;
};

// "Systém": folders, background, backup and autosave, steps, panels, checks, exclusive use,
// the ribbon and toolbars, the legend file, the picking target.
class CParamS3 final : public CProgramPage {
 public:
  CParamS3() : CProgramPage(161, "Systém") {}
  // The items of the autosave list (1109); a stored interval the list does not offer is added
  // to it, so that the sheet shows and keeps it.
  std::vector<std::string> m_autosaveItems;
  static const std::vector<std::string>& ToolbarSizeItems();
  std::string m_projectFolder;   // 1001
  int m_background = 0;          // 1006-1008
  int m_backupCopy = 0;          // 1106
  int m_autosaveItem = 0;        // 1109: index into m_autosaveItems
  std::string m_stepSmall;       // 1119
  std::string m_stepLarge;       // 1120
  int m_singlePanel = 0;         // 1124
  int m_checkShared = 0;         // 1125
  std::string m_limitVelocity;   // 1121
  int m_checkUpdate = 0;         // 1126
  int m_exclusive = 0;           // 1107
  int m_menuExpanded = 0;        // 1127
  int m_toolbarSize = 0;         // 1002
  std::string m_legendFile;      // 1003
  std::string m_pickTarget;      // 1020: taken only by OK of the sheet
  void Load() override;
  bool Store(bool write = true) override;
  // The autosave interval of the chosen item (0 for "0 - neukládat").
  int AutosaveMinutes() const;
  // OK of the sheet also takes the picking target; false when it is refused.
  bool StorePickTarget();
  void OnBrowseFolder();         // 1000: the folder at once into the block
  void OnBrowseLegend();         // 1004
  void OnCheckUpdate();          // 1126: stored and "program.cfg" with "profil.cfg" written
  void OnToolbarSizeCloseUp();   // 1002
};

// "Formát výkresu": A4, A3 or another height.
class CParamS4 final : public CProgramPage {
 public:
  CParamS4() : CProgramPage(167, "Formát výkresu") {}
  int m_format = 0;              // 1001-1003
  std::string m_height;          // 1004
  bool HeightReadOnly() const { return m_format != 2; }
  void Load() override;
  bool Store(bool write = true) override;
  void OnFormatRadio(int format);
};

// "Hladiny": colour and line type of every layer, changed in the table at once; the black and
// white DWG switch.
class CParamS5 final : public CProgramPage {
 public:
  CParamS5() : CProgramPage(168, "Hladiny") {}
  static constexpr int kColourOfRadio[12] = {7, 1, 6, 4, 5, 3, 2, 24, 84, 214, 42, 172};
  static int RadioOfColour(int colour);  // 255 and unknown colours: radio 0
  std::vector<std::string> m_layerNames; // 1008: rows with a name, in row order
  int m_layer = 0;                       // the selected row
  int m_colourRadio = 0;                 // 1010-1021
  int m_lineType = 0;                    // 1022
  int m_monochrome = 0;                  // 1082
  void Load() override;
  bool Store(bool write = true) override;
  bool OnApply() override;               // the colours normalised first
  void OnLayerSelChange(int layer);
  void OnColourRadio(int radio);
  void OnLineTypeCloseUp(int lineType);
};

// ---------------------------------------------------------------- the sheets

class CSettingsSheet {
 public:
  virtual ~CSettingsSheet() = default;
  virtual const char* Title() const = 0;
  std::vector<CSettingsPage*> m_pages;
  int m_activePage = 0;
  // Apply of the sheet and the first step of OK: every page with a window applied, in order.
  // False when one refuses; m_activePage is then that page.
  bool ApplyShownPages();
  // OK: false keeps the sheet open (on m_activePage).
  virtual bool OnOK() { return ApplyShownPages(); }
  // "Ulož" (button 1400).
  virtual void OnSaveDefaults() = 0;
};

class CSheetP final : public CSettingsSheet {
 public:
  CSheetP();
  const char* Title() const override { return "Parametry výkresu"; }
  CParamP1 m_p1;
  CParamP2 m_p2;
  CParamP3 m_p3;
  void Load(const DrawingParams& d);
  // The fields of every page into `d`; false when one is refused.
  bool Store(DrawingParams& d);
  // Applies the shown pages and writes the selected sewer's drawing block to "profil.cfg"; it
  // becomes the default of new sewers at once, so that no later save of the configuration writes
  // the old default back over it.
  void OnSaveDefaults() override;
};

class CSheetS final : public CSettingsSheet {
 public:
  CSheetS();
  const char* Title() const override { return "Parametry programu"; }
  CParamS1 m_s1;
  CParamS2 m_s2;
  CParamS3 m_s3;
  CParamS4 m_s4;
  CParamS5 m_s5;
  void Load();
  // The shown pages applied and the picking target of "Systém" taken.
  bool OnOK() override;
  // Applies the shown pages, copies the layers into the program block, writes "program.cfg"
  // and "profil.cfg".
  void OnSaveDefaults() override;
};

// "Chyba zápisu konfiguračního souboru profilu: %d"
bool WriteDrawingDefaultsFile(const std::string& path, const DrawingParams& block);
