// The window of the measuring tool "Měření délek": the picks "<" and ">", the values dX, dY and
// L, the snap option, and the list part (shown or hidden) with its buttons. The tool's logic
// (profile/Mereni) decides; this window shows it.
#pragma once

#include "profile/Mereni.h"
#include "profile/gui/FloatingDialog.h"

class CMyListCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

class MereniDialog final : public FloatingDialog<MereniHost> {
  Q_OBJECT
 public:
  MereniDialog();
  ~MereniDialog() override;

  // "Měření": the open tool restored and brought to the top, or a new one.
  static void Open();

  CMereni& tool() { return tool_; }
  QPushButton* Button(const char* objectName) const;
  QLineEdit* DxEdit() const { return dx_; }
  QLineEdit* DyEdit() const { return dy_; }
  QLineEdit* LEdit() const { return l_; }
  QCheckBox* SnapCheck() const { return snap_; }
  QPushButton* ListButton() const { return listButton_; }
  CMyListCtrl* ListControl() const { return list_; }
  QWidget* ListPart() const { return listPart_; }

  // MereniHost
  void UpdateData(bool save) override;
  void ShowRows() override;
  void ShowListPart(bool shown) override;
  CListCtrl* List() override;
  void SetSnapCheck(bool on) override;
  void SetWindowCaption(const std::string& text) override;

 protected:
  void OnFloatingTimer(int id) override { tool_.OnTimer(id); }
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CMereni tool_;
  QLineEdit* dx_;
  QLineEdit* dy_;
  QLineEdit* l_;
  QCheckBox* snap_;
  QPushButton* listButton_;
  QWidget* listPart_;
  CMyListCtrl* list_;
};
