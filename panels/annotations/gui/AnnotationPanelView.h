// The window of an annotation panel: the list with the panel's columns, the input row and the
// buttons in a grid under it, the move-mode radios (and the eye switch with its "?" where the
// panel has one), the "txt" button of the catalogue, the "Schránka" menu of a right click on the
// list ("Kopíruj", "Vlož") where the panel has a clipboard. Each panel's view adds its controls to
// the grid and exchanges them with its logic (panels/annotations/AnnotationPanel); the station
// input (1037) is exchanged here.
#pragma once

#include "panels/annotations/AnnotationPanel.h"
#include "panels/objects/gui/PointPanelView.h"

class QMenu;

class CAnnotationPanelView : public CPointPanelView {
  Q_OBJECT
 public:
  using Columns = std::vector<std::pair<const char*, int>>;
  CAnnotationPanelView(int slot, RECT* placement, const Columns& columns, QWidget* parent = nullptr);

  // The "Schránka" menu while it is shown (null otherwise).
  QMenu* ClipboardMenu() const { return m_menu; }

 protected:
  // The panel's logic, a member of the panel's view: attached by the view's constructor.
  void Attach(CAnnotationPanel& logic);
  // The panel's own controls with its members (the station input is done here).
  virtual bool ExchangePanelControls(bool save) = 0;
  bool ExchangeControls(bool save) final;
  // "txt": the panel's catalogue in the catalogue editor.
  QPushButton* AddCatalogueButton(int id, int row, int column);
  // A push-like button whose caption shows its state (`on` while pressed, `off` when not).
  QPushButton* AddStateButton(int id, const char* on, const char* off, int row, int column);
  void SetState(int id, bool pressed);
  // Ends the grid and adds the mode radios, with the eye switch and its "?" when the panel has it.
  void FinishPanelLayout(int eyeId = 1150, int eyeHelpId = 1031);

 private:
  void ShowClipboardMenu(QPoint position);

  CAnnotationPanel* m_panel = nullptr;
  QMenu* m_menu = nullptr;
};
