// The window of an object panel: the panel view in its top-most frame, the report list, the
// three move-mode radio buttons ("editovat po řádcích", "editovat po sloupcích",
// "nepřeskakovat") and the panel's timers. It owns nothing of the panel's logic but the
// controls: clicks, messages and timers go to the logic (panels/objects/ObjectPanel), which asks
// back through ObjectPanelHost.
#pragma once

#include <QPointer>
#include <map>

#include "app/gui/EditorTxt.h"
#include "app/gui/PanelHelpers.h"
#include "app/gui/PanelView.h"
#include "panels/objects/ObjectPanel.h"

class CMyListCtrl;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QBoxLayout;
class QVBoxLayout;

class CObjectPanelView : public CPanelView, public virtual ObjectPanelHost {
  Q_OBJECT
 public:
  CObjectPanelView(int slot, RECT* placement, QWidget* parent = nullptr);
  ~CObjectPanelView() override;

  CMyListCtrl* ListControl() const { return m_list; }
  QRadioButton* ModeRadio(int mode) const { return m_modeRadios[mode]; }
  // A control by its form identifier, or null; as an edit, a combo, a button.
  QWidget* Control(int id) const;
  QLineEdit* Edit(int id) const { return m_controls.Edit(id); }
  QComboBox* Combo(int id) const { return m_controls.Combo(id); }
  QPushButton* Button(int id) const { return m_controls.Button(id); }
  bool IsTimerActive(int id) const;
  // The timer's work, as its timeout does it.
  void FireTimer(int id);

  // CPanelView
  void OnInitialUpdate() override;
  void OnDestroy() override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // ObjectPanelHost
  platform::Window* PanelWindow() override { return this; }
  CListCtrl& List() override;
  void SetRowCount(int rows) override;
  bool UpdateData(bool save) override;
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  void LayOut() override {}
  void EnableControl(int id, bool enable) override;
  void SetControlFocus(int id) override;
  void ShowFrame(bool show) override;
  RECT FrameRect() override;
  void MoveFrame(const RECT& rect) override;
  void FitFrameToForm(RECT& rect) override;

 protected:
  // The panel's logic; set by the panel's constructor.
  void SetLogic(CObjectPanel* logic) { m_logic = logic; }
  // The panel's own controls with its members (the mode radios are done here).
  virtual bool ExchangeControls(bool save) { return true; }
  // The panel's column of rows, on the whole panel: its bottom margin leaves `bottomRoom` pixels
  // and 20 more for each step of the toolbar size.
  QVBoxLayout* NewPanelColumn(int bottomRoom);
  // A list with the given column headings and widths.
  void CreateList(const std::vector<std::pair<const char*, int>>& columns);
  // The three move-mode radios in a column, added to the layout.
  void AddModeRadios(QBoxLayout* layout);
  // The end of a row of tools: the mode radios, the eye switch "oko <O>" (the logic's m_eye,
  // exchanged with the modes) with its "?", and a stretch.
  void AddModesAndEye(QBoxLayout* row, int eyeId, int eyeHelpId);
  void RegisterControl(int id, QWidget* control) { m_controls.Register(id, control); }
  // The usual controls, made for the panel and registered under their identifiers.
  QPushButton* NewButton(int id, const char* caption) { return m_controls.NewButton(id, caption); }
  QLineEdit* NewEdit(int id) { return m_controls.NewEdit(id); }
  QComboBox* NewCombo(int id, bool editable) { return m_controls.NewCombo(id, editable); }
  QWidget* NewFieldWithDots(QWidget* field, int buttonId) { return m_controls.NewFieldWithDots(field, buttonId); }
  // The widths of the list's columns, for the rows of controls placed over them.
  static std::vector<int> Widths(const std::vector<std::pair<const char*, int>>& columns);
  // The panel's "txt" button: its catalogue file of the program folder in the catalogue editor.
  void OpenCatalogue(const std::string& fileName) { m_catalogue.Open(this, fileName); }

  CMyListCtrl* m_list = nullptr;
  CObjectPanel* m_logic = nullptr;

 private:
  // The list's columns grew (to show their texts): the list and a frame already shown grow too.
  void FitListToColumns();
  bool m_fitPending = false;
  QRadioButton* m_modeRadios[3] = {};
  QPushButton* m_eyeSwitch = nullptr;
  FormControls m_controls{this};
  std::map<int, QTimer*> m_timers;
  CatalogueEditorSlot m_catalogue;
  bool m_gone = false;
};
