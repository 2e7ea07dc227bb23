// The profile view's window: a scroll area whose viewport shows the longitudinal profile of the
// selected sewer. It owns the view's logic (CZelvarView) and its timers, paints through the Qt
// screen device and forwards the ribbon's commands. The main window places it in its central
// area and gives it its status pane and title (ProfileFrameServices).
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <map>
#include <memory>

#include "platform/gui/ViewTimers.h"
#include "profile/ProfileView.h"
#include "profile/gui/QtScreenDevice.h"

class QTimer;
class QLabel;
class QRubberBand;
class QToolButton;
class QWidget;

// One manhole-bottom spinner: two small arrow buttons beside a manhole.
class BottomSpinner final : public QWidget {
  Q_OBJECT
 public:
  explicit BottomSpinner(QWidget* parent);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 signals:
  // +1 up, -1 down; large: Shift was held.
  void stepped(int delta, bool large);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  bool shiftAtPress_ = false;
};

class ProfileViewWidget : public QAbstractScrollArea, public ProfileViewHost {
  Q_OBJECT

 public:
  explicit ProfileViewWidget(QWidget* parent = nullptr);
  ~ProfileViewWidget() override;

  CZelvarView& view() { return view_; }
  void SetFrameServices(ProfileFrameServices* frame) { view_.SetFrameServices(frame); }

  // ProfileViewHost
  bool GetClientSize(int& width, int& height) override;
  void Invalidate() override;
  void SetScrollSizes(int width, int height) override;
  void GetScrollPosition(int& x, int& y) override;
  void ScrollTo(int x, int y) override;
  void SetTimer(const ProfileTimer& timer) override;
  void KillTimer(int id) override;
  void SetWaitCursor(bool on) override;
  bool RunDwgVseDialog(CDwgVse& dialog) override;
  void SetCursorShape(ProfileCursor cursor) override;
  void ShowZoomBand(const PixelRect& rect, bool visible) override;
  void ShowSpinners(const std::vector<SKLADBA_SPINNERU>& spinners) override;

  // The spinners on the screen (the first `count` of them stand beside their manholes).
  const std::vector<BottomSpinner*>& Spinners() const { return spinners_; }
  int SpinnerCount() const { return spinnerCount_; }
  QRubberBand* ZoomBand() const { return band_; }
  ProfileCursor CursorShape() const { return cursor_; }

  // The timer's work, as its timeout does it (one-shot timers stop first).
  void FireTimer(int id);
  bool IsTimerActive(int id) const;
  int TimerInterval(int id) const;
  bool IsTimerSingleShot(int id) const;

  // Draws the whole sheet into an image (what the viewport shows, without scrolling).
  QImage RenderSheet();
  // The colour under the profile by the program's background scheme.
  static QColor Background();

 public slots:
  void OnInitialUpdate();
  void OnViewLupa1();
  void OnViewLupa2();
  void OnViewLupa4();
  void OnViewLupa();
  void OnViewPosun();
  void OnViewRegen();
  void OnDwg();
  void OnDwgVse();
  void OnCheckPevnaLegenda();
  void OnCheckOchrannaPasma();
  void OnCheckKlavesniceCz();
  void OnCheckKlavesniceUs();
  void OnButtonOdskokRoviny();
  void OnButtonRozptylLinii();
  void OnComboSeznamStok(int sewerIndex);
  void OnCheckPosunDna();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The keys held while the mouse works (Shift gives the spinners' large step).
  void TakeModifiers(Qt::KeyboardModifiers modifiers);
  void Paint(QPainter& painter, int scrollX, int scrollY);

  CZelvarView view_;
  QtFontCache fonts_;  // kept between repaints
  platform::ViewTimers timers_;
  int scrollWidth_ = 0;
  int scrollHeight_ = 0;
  platform::WaitCursor waitCursor_;
  QRubberBand* band_ = nullptr;
  ProfileCursor cursor_ = ProfileCursor::Arrow;
  std::vector<BottomSpinner*> spinners_;
  int spinnerCount_ = 0;
};

// The first pane of the main window's status bar and the main window's title, for the view.
// A hydraulic warning is shown on a red pane and held for 500 ms by a timer before a following
// "Připraven" replaces it; the window keeps answering all the while.
class ProfileStatusPane : public QObject, public ProfileFrameServices {
  Q_OBJECT

 public:
  ProfileStatusPane(QLabel* pane, QWidget* window, QObject* parent = nullptr);

  void ShowStatusWarning(const std::string& text) override;
  void ShowStatusReady(const std::string& text) override;
  std::string WindowTitle() override;
  void SetWindowTitle(const std::string& title) override;

  bool IsWarningShown() const { return warning_; }
  bool IsHolding() const;
  // Ends the hold as its timer does.
  void EndHold();

 private:
  void Show(const QString& text, bool warning);

  QPointer<QLabel> pane_;
  QPointer<QWidget> window_;
  QTimer* hold_;
  bool warning_ = false;
  bool readyPending_ = false;
  QString pendingText_;
};
