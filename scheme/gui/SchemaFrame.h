// The scheme window: a top-most frame with the scheme's ribbon (318 horizontal, 319 vertical),
// the horizontal and the vertical toolbar (one shown, by the orientation), a status bar with its
// four panes, and the view (SchemaViewWidget) in its client area. The main window's "Schéma"
// creates it (the panel class of the scheme's slot); closing it ends the view and stores the
// frame's rectangle in the window block.
#pragma once

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>

#include "platform/Window.h"
#include "platform/gui/ViewTimers.h"
#include "scheme/SchemaView.h"
#include "scheme/gui/Dwg3DWindow.h"
#include "scheme/gui/QtSchemeDevice.h"

class QLabel;
class QTimer;
class RibbonAdapter;
namespace platform {
class CommandToolBar;
class RibbonBar;
}  // namespace platform

class SchemaFrame;

// The view's window: a scroll area whose viewport shows the scheme. It owns the view's logic,
// its timers and its painting, and forwards the mouse and the keys.
class SchemaViewWidget final : public QAbstractScrollArea, public SchemaViewHost {
  Q_OBJECT
 public:
  explicit SchemaViewWidget(SchemaFrame* frame);
  ~SchemaViewWidget() override;

  CSchemaView& view() { return view_; }

  // SchemaViewHost
  void Invalidate() override;
  void SetScrollSizes(int width, int height) override;
  void GetScrollPosition(int& x, int& y) override;
  void SetTimer(int id, int milliseconds, bool repeating) override;
  void KillTimer(int id) override;
  void SetWaitCursor(bool on) override;
  void SetStatusText(const std::string& text, bool red) override;
  void MinimizeFrame() override;
  void RestoreFrame() override;
  bool IsFrameMinimized() override;
  void MoveFrame(const RECT& rect) override;
  void ShowRibbon(bool horizontal) override;
  bool RunSchemaParam(CSchemaParam& dialog) override;
  void SetCursor(int index) override;
  bool ShiftHeld() override;
  platform::Window* OpenSewerNameDialog() override;
  platform::Window* OpenObjectNameDialog() override;
  bool AskDepthLine(int& line) override;

  // The timer's work as its timeout does it.
  void FireTimer(int id);
  bool IsTimerActive(int id) const;
  // The whole scheme drawn into an image, unscrolled.
  QImage RenderSheet();
  QSize ScrollSize() const { return QSize(scrollWidth_, scrollHeight_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void Paint(QPainter& painter, int scrollX, int scrollY);
  QPoint Scrolled(const QPoint& p) const;

  SchemaFrame* frame_;
  CSchemaView view_;
  QtFontCache fonts_;  // kept between repaints
  platform::ViewTimers timers_;
  int scrollWidth_ = 100;
  int scrollHeight_ = 100;
  platform::WaitCursor waitCursor_;
  QtDwg3DHost dwg3dHost_{this};
};

class SchemaFrame final : public QMainWindow, public platform::Window {
  Q_OBJECT
 public:
  SchemaFrame();
  ~SchemaFrame() override;

  SchemaViewWidget* View() const { return view_; }
  platform::RibbonBar* Ribbon() const { return ribbon_; }
  platform::CommandToolBar* ToolBarH() const { return toolBarH_; }
  platform::CommandToolBar* ToolBarV() const { return toolBarV_; }
  // The status panes: 0 message, 1 Caps Lock, 2 Num Lock, 3 Scroll Lock.
  QLabel* StatusPane(int index) const { return panes_[static_cast<std::size_t>(index)]; }
  // The ribbon of the orientation, and its toolbar shown.
  void ShowRibbon(bool horizontal);
  // Runs a command of the ribbon, the toolbars or the keys (the view's).
  void RunCommand(platform::CommandId id);
  void UpdateCommandUI();

  // platform::Window
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;
  bool IsMinimized() const override;
  void DestroyWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  platform::RibbonBar* ribbon_ = nullptr;
  std::unique_ptr<RibbonAdapter> ribbonAdapter_;
  platform::CommandToolBar* toolBarH_ = nullptr;
  platform::CommandToolBar* toolBarV_ = nullptr;
  std::array<QLabel*, 4> panes_{};
  SchemaViewWidget* view_ = nullptr;
  bool destroyed_ = false;
};
