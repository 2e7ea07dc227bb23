/*
 * Carries the profile view's logic, view_, on a scroll area: mouse, keys, wheel, timers and
 * commands become calls on view_, and view_ answers through the host methods that scroll, repaint,
 * set the cursor and place controls. Drawing runs from Invalidate through paintEvent and Paint to
 * OnDraw, in sheet coordinates shifted by the scroll bars. Shift and Ctrl are flags in view_, kept
 * up to date by key and mouse button events. BottomSpinner sends the steps for a manhole bottom,
 * and ProfileStatusPane holds a warning for a moment before a ready text may replace it.
 */
#include "profile/gui/ProfileViewWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/WheelWnd.h"
#include "profile/gui/DwgVseDialog.h"
#include "profile/gui/QtScreenDevice.h"
#include "platform/gui/ViewTimers.h"

ProfileViewWidget::ProfileViewWidget(QWidget* parent)
    : QAbstractScrollArea(parent), timers_(this, [this](int id) { view_.OnTimer(id); }) {
  view_.SetHost(this);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  // Moves without a button held draw the zoom band, pan and set the cursors.
  viewport()->setMouseTracking(true);
  band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  // The fixed legend hides while the view is dragged sideways.
  connect(horizontalScrollBar(), &QScrollBar::sliderPressed, this, [this] { view_.OnThumbTrack(true); });
  connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] { view_.OnThumbTrack(false); });
  // The screen's geometry for the placement of the panel frames (the main window may replace it).
  view_.hooks.measureMaximisedFrame = [this] {
    // Without a screen the two values in theApp stay as they are. The taskbar counts as hidden
    // when the desktop's free area equals its whole area.
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect all = screen->virtualGeometry(), free = screen->availableVirtualGeometry();
    theApp.m_frameOverhang = 0;  // Qt's maximised frames do not reach past the screen
    theApp.m_taskbarHidden = free == all ? 1 : 0;
  };
}

// The body runs while timers_ and the other members still exist, so view_ can still stop its
// timers through the host calls.
ProfileViewWidget::~ProfileViewWidget() { view_.OnDestroy(); }

// ---------------------------------------------------------------- ProfileViewHost

bool ProfileViewWidget::GetClientSize(int& width, int& height) {
  width = viewport()->width();
  height = viewport()->height();
  return true;
}

void ProfileViewWidget::Invalidate() { viewport()->update(); }

// The sizes are remembered because the scroll ranges depend on the viewport as well: resizeEvent
// calls this again with them, and RenderSheet sizes its image by them.
void ProfileViewWidget::SetScrollSizes(int width, int height) {
  scrollWidth_ = width;
  scrollHeight_ = height;
  platform::SetScrollContentSize(this, width, height);
}

void ProfileViewWidget::GetScrollPosition(int& x, int& y) {
  x = horizontalScrollBar()->value();
  y = verticalScrollBar()->value();
}

void ProfileViewWidget::ScrollTo(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void ProfileViewWidget::SetTimer(const ProfileTimer& t) { timers_.Start(t.id, t.milliseconds, t.repeating); }
void ProfileViewWidget::KillTimer(int id) { timers_.Stop(id); }
void ProfileViewWidget::FireTimer(int id) { timers_.Fire(id); }
bool ProfileViewWidget::IsTimerActive(int id) const { return timers_.IsActive(id); }
int ProfileViewWidget::TimerInterval(int id) const { return timers_.Interval(id); }
bool ProfileViewWidget::IsTimerSingleShot(int id) const { return timers_.IsSingleShot(id); }
void ProfileViewWidget::SetWaitCursor(bool on) { waitCursor_.Set(on); }

bool ProfileViewWidget::RunDwgVseDialog(CDwgVse& dialog) {
  DwgVseDialog window(dialog, this);
  return window.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- painting

QColor ProfileViewWidget::Background() {
  switch (theApp.m_programParams.m_background) {
    case 1: return QColor(180, 180, 180);
    case 2: return QColor(0, 0, 0);
    default: return QColor(255, 255, 255);
  }
}

void ProfileViewWidget::Paint(QPainter& painter, int scrollX, int scrollY) {
  // Filled before the shift, since fillRect would work in the shifted coordinates afterwards and
  // miss part of the window. With scrollX 300, sheet column 300 then lands on window column 0.
  painter.fillRect(painter.viewport(), Background());
  painter.translate(-scrollX, -scrollY);
  QtScreenDevice device(painter, &fonts_);
  view_.OnDraw(&device);
}

void ProfileViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  int x = 0, y = 0;
  GetScrollPosition(x, y);
  Paint(painter, x, y);
}

QImage ProfileViewWidget::RenderSheet() {
  // Covers the whole sheet from scroll position 0, and at least the visible area when the sheet is
  // smaller. The lower limit of 1 keeps the image from being null, on which a painter cannot
  // begin.
  const QSize size(std::max(1, std::max(scrollWidth_, viewport()->width())),
                   std::max(1, std::max(scrollHeight_, viewport()->height())));
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, 0, 0);
  return image;
}

void ProfileViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  view_.OnSize();
  SetScrollSizes(scrollWidth_, scrollHeight_);
}

void ProfileViewWidget::scrollContentsBy(int, int) {
  // The sheet is drawn from the current scroll position, so the whole viewport is repainted; the
  // spinners are child widgets and have to be placed separately.
  viewport()->update();
  view_.PlaceBottomSpinners();
}

void ProfileViewWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) view_.m_shiftDown = true;
  if (event->key() == Qt::Key_Control) view_.m_ctrlDown = true;
  if (event->key() == Qt::Key_Escape) view_.OnEscape();
  QAbstractScrollArea::keyPressEvent(event);
}

// Ctrl+F11 and Ctrl+F12 are the whole program's keys (app/gui/SewerHotKeyFilter).
void ProfileViewWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) view_.m_shiftDown = false;
  if (event->key() == Qt::Key_Control) view_.m_ctrlDown = false;
  QAbstractScrollArea::keyReleaseEvent(event);
}

// ---------------------------------------------------------------- mouse

void ProfileViewWidget::TakeModifiers(Qt::KeyboardModifiers modifiers) {
  // Takes the flags from the event itself, because a key released while another widget had the
  // focus sends no release here and would leave a flag set.
  view_.m_shiftDown = modifiers & Qt::ShiftModifier;
  view_.m_ctrlDown = modifiers & Qt::ControlModifier;
}

void ProfileViewWidget::mousePressEvent(QMouseEvent* event) {
  TakeModifiers(event->modifiers());
  const QPoint p = event->position().toPoint();
  switch (event->button()) {
    case Qt::LeftButton:
      view_.OnLButtonDown(p.x(), p.y());
      break;
    case Qt::MiddleButton:
      view_.OnMButtonDown(p.x(), p.y());
      break;
    case Qt::RightButton:
      // The pan wheel, unless Ctrl is held or another button is down too.
      if (!(event->modifiers() & Qt::ControlModifier) && event->buttons() == Qt::RightButton) {
        auto* wheel = new CWheelWnd;
        wheel->Start(this);
        return;
      }
      break;
    default:
      break;
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void ProfileViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  TakeModifiers(event->modifiers());
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(p.x(), p.y());
  if (event->button() == Qt::MiddleButton) view_.OnMButtonUp();
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void ProfileViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  TakeModifiers(event->modifiers());
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDblClk(p.x(), p.y());
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void ProfileViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  view_.OnMouseMove(p.x(), p.y());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ProfileViewWidget::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const QPoint p = event->position().toPoint();
  // Shift turns the wheel into a sideways scroll, Ctrl into an up-and-down scroll; a sideways
  // wheel (or touchpad) scrolls sideways. The wheel alone zooms about the cursor.
  const int lines = QApplication::wheelScrollLines();
  // A notch of a common wheel is a delta of 120. With 3 lines and a single step of 20 it moves the
  // bar by 120 * 3 * 20 / 120 = 60 pixels, and a touchpad delta of 10 by 5. A positive delta
  // lowers the value, and setValue keeps it within the bar's range.
  auto scroll = [&](QScrollBar* bar, int delta) {
    bar->setValue(bar->value() - delta * lines * bar->singleStep() / 120);
    view_.PlaceBottomSpinners();
  };
  if (event->modifiers() & Qt::ShiftModifier) {
    scroll(horizontalScrollBar(), angle.y() != 0 ? angle.y() : angle.x());
  } else if (event->modifiers() & Qt::ControlModifier) {
    scroll(verticalScrollBar(), angle.y());
  } else if (angle.y() == 0 && angle.x() != 0) {
    scroll(horizontalScrollBar(), angle.x());
  } else if (angle.y() != 0) {
    view_.OnMouseWheel(angle.y(), p.x(), p.y());
  }
  // Accepted in each case and not passed to the base class, which would scroll the view on top of
  // the zoom.
  event->accept();
}

// ---------------------------------------------------------------- cursors, zoom band, spinners

namespace {

// The measuring cursor: a cross with a gap and a small square in the middle.
QCursor MeasureCursor() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // White goes first at width 3, then black at width 1 over it, so the cross keeps a light rim and
  // shows on dark and light backgrounds. The arms stop at 12 and start again at 20, around the
  // square from 14 to 18.
  for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 3}, std::pair{QColor(0, 0, 0), 1}}) {
    painter.setPen(QPen(colour, width));
    painter.drawLine(16, 2, 16, 12);
    painter.drawLine(16, 20, 16, 30);
    painter.drawLine(2, 16, 12, 16);
    painter.drawLine(20, 16, 30, 16);
    painter.drawRect(14, 14, 4, 4);
  }
  return QCursor(pixmap, 16, 16);
}

}  // namespace

void ProfileViewWidget::SetCursorShape(ProfileCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  switch (cursor) {
    case ProfileCursor::Arrow: viewport()->setCursor(Qt::ArrowCursor); break;
    case ProfileCursor::ZoomWindow: viewport()->setCursor(Qt::CrossCursor); break;
    case ProfileCursor::Pan: viewport()->setCursor(Qt::OpenHandCursor); break;
    case ProfileCursor::StationLabel: viewport()->setCursor(Qt::PointingHandCursor); break;
    case ProfileCursor::MeasurePick: viewport()->setCursor(MeasureCursor()); break;
  }
}

void ProfileViewWidget::ShowZoomBand(const PixelRect& r, bool visible) {
  if (!visible) {
    band_->hide();
    return;
  }
  // A drag up or to the left can give right < left or bottom < top; normalized swaps them, as a
  // widget needs a positive size.
  band_->setGeometry(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized());
  band_->show();
}

void ProfileViewWidget::ShowSpinners(const std::vector<SKLADBA_SPINNERU>& list) {
  // The controls are kept and reused: a step rebuilds the profile while its own control is
  // still handling the click.
  while (spinners_.size() < list.size()) {
    auto* spinner = new BottomSpinner(viewport());
    // The list of controls is not shortened here, so the index caught below stays this control's
    // place in it and matches the place in `list`. With 5 controls and a list of 3, controls 3 and
    // 4 are hidden and kept for later.
    const int index = static_cast<int>(spinners_.size());
    connect(spinner, &BottomSpinner::stepped, this, [this, index](int delta, bool large) {
      // Set before the step, so that StepManholeBottom runs with the Shift state of this click or
      // key, not an older one.
      view_.m_shiftDown = large;
      view_.StepManholeBottom(index, delta);
    });
    spinners_.push_back(spinner);
  }
  spinnerCount_ = static_cast<int>(list.size());
  for (std::size_t i = 0; i < spinners_.size(); ++i) {
    BottomSpinner* spinner = spinners_[i];
    if (i >= list.size()) {
      spinner->hide();
      continue;
    }
    const PixelRect& r = list[i].rect;
    spinner->setGeometry(r.left, r.top, r.Width(), r.Height());
    spinner->show();
  }
}

// Two arrow buttons share the height of the control and send +1 or -1 together with the state of
// Shift. The buttons refuse the focus and the control itself accepts it on a click, so the arrow
// keys reach keyPressEvent afterwards.
BottomSpinner::BottomSpinner(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(this);
    column->addWidget(b);
  }
  // A mouse click is reported at the release and carries no modifiers, so the value used is the
  // one eventFilter noted at the press; letting go of Shift in between changes nothing.
  connect(up_, &QToolButton::clicked, this, [this] { emit stepped(+1, shiftAtPress_); });
  connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1, shiftAtPress_); });
}

bool BottomSpinner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    shiftAtPress_ = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
  return QWidget::eventFilter(watched, event);
}

void BottomSpinner::keyPressEvent(QKeyEvent* event) {
  // The arrow keys step as the arrows do.
  const bool large = event->modifiers() & Qt::ShiftModifier;
  // Keys other than Up and Down go to the base class, which ignores them so that they travel on to
  // the parent widgets.
  if (event->key() == Qt::Key_Up) emit stepped(+1, large);
  else if (event->key() == Qt::Key_Down) emit stepped(-1, large);
  else QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- commands

void ProfileViewWidget::OnInitialUpdate() { view_.OnInitialUpdate(); }
void ProfileViewWidget::OnViewLupa1() { view_.OnZoom(1.0); }
void ProfileViewWidget::OnViewLupa2() { view_.OnZoom(2.0); }
void ProfileViewWidget::OnViewLupa4() { view_.OnZoom(4.0); }
void ProfileViewWidget::OnViewLupa() { view_.OnViewLupa(); }
void ProfileViewWidget::OnViewPosun() { view_.OnViewPosun(); }
void ProfileViewWidget::OnViewRegen() { view_.OnViewRegen(); }
void ProfileViewWidget::OnDwg() {
  if (view_.OnUpdateDwg()) view_.OnDwg();
}
void ProfileViewWidget::OnDwgVse() {
  if (view_.OnUpdateDwgVse()) view_.OnDwgVse();
}
void ProfileViewWidget::OnCheckPevnaLegenda() { view_.OnCheckPevnaLegenda(); }
void ProfileViewWidget::OnCheckOchrannaPasma() { view_.OnCheckOchrannaPasma(); }
void ProfileViewWidget::OnCheckKlavesniceCz() { view_.OnCheckKlavesnice(); }
void ProfileViewWidget::OnCheckKlavesniceUs() { view_.OnCheckKlavesnice(); }
void ProfileViewWidget::OnButtonOdskokRoviny() {
  // A click on a control outside this widget sends it no mouse event, so Shift is read from the
  // keyboard state at this moment.
  view_.m_shiftDown = QApplication::keyboardModifiers() & Qt::ShiftModifier;
  view_.OnButtonOdskokRoviny();
}
void ProfileViewWidget::OnButtonRozptylLinii() {
  view_.m_shiftDown = QApplication::keyboardModifiers() & Qt::ShiftModifier;
  view_.OnButtonRozptylLinii();
}
void ProfileViewWidget::OnComboSeznamStok(int sewerIndex) { view_.OnComboSeznamStok(sewerIndex); }
void ProfileViewWidget::OnCheckPosunDna() { view_.OnCheckPosunDna(); }

// ---------------------------------------------------------------- status pane and title

ProfileStatusPane::ProfileStatusPane(QLabel* pane, QWidget* window, QObject* parent)
    : QObject(parent), pane_(pane), window_(window), hold_(new QTimer(this)) {
  // A warning starts this single shot of 500 ms; while it runs, IsHolding is true and ready texts
  // wait.
  hold_->setSingleShot(true);
  hold_->setInterval(500);
  connect(hold_, &QTimer::timeout, this, &ProfileStatusPane::EndHold);
  if (pane_) pane_->setAutoFillBackground(true);
}

void ProfileStatusPane::Show(const QString& text, bool warning) {
  warning_ = warning;
  if (!pane_) return;
  pane_->setText(text);
  QPalette palette = pane_->palette();
  palette.setColor(QPalette::Window, warning ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Window));
  pane_->setPalette(palette);
}

void ProfileStatusPane::ShowStatusWarning(const std::string& text) {
  // A new warning drops a waiting ready text and starts the 500 ms again. With a warning at 0, a
  // ready text at 200 and a warning at 300, that ready text is lost and the hold ends at 800.
  readyPending_ = false;
  Show(QString::fromStdString(text), true);
  hold_->start();
}

void ProfileStatusPane::ShowStatusReady(const std::string& text) {
  if (hold_->isActive()) {
    readyPending_ = true;
    pendingText_ = QString::fromStdString(text);
    return;
  }
  Show(QString::fromStdString(text), false);
}

bool ProfileStatusPane::IsHolding() const { return hold_->isActive(); }

void ProfileStatusPane::EndHold() {
  // Stopped explicitly, so that IsHolding is false also when this is called before the timeout.
  // With no ready text waiting, the warning stays on the pane.
  hold_->stop();
  if (readyPending_) {
    readyPending_ = false;
    Show(pendingText_, false);
  }
}

std::string ProfileStatusPane::WindowTitle() { return window_ ? window_->windowTitle().toStdString() : std::string(); }

void ProfileStatusPane::SetWindowTitle(const std::string& title) {
  if (window_) window_->setWindowTitle(QString::fromStdString(title));
}
