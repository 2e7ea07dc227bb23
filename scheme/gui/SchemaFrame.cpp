#include "scheme/gui/SchemaFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "app/ZelvarApp.h"
#include "app/gui/QtConvert.h"
#include "app/gui/RibbonAdapter.h"
#include "exchange/gui/BudeInterpolovatDlg.h"
#include "platform/gui/CommandToolBar.h"
#include "platform/gui/DeleteWhenIdle.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/ViewTimers.h"
#include "platform/gui/Ribbon.h"
#include "resources/gui/Icons.h"
#include "scheme/SchemeRibbon.h"
#include "scheme/gui/QtSchemeDevice.h"
#include "scheme/gui/SchemaDialogsWnd.h"

namespace {

platform::IconProvider Icons() {
  return [](CommandId id, int size) { return resources::CommandIcon(id, size); };
}

std::string Caption(CommandId id) {
  const platform::RibbonItem* item = SchemeRibbonDesc(true).Find(id);
  return item ? item->caption : std::string();
}

// The keys the view knows: Shift, Delete, and letters as their capitals.
int ViewKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Delete: return kDeleteKey;
    default: return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z ? 'A' + (event->key() - Qt::Key_A) : 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- the view's window

SchemaViewWidget::SchemaViewWidget(SchemaFrame* frame)
    : QAbstractScrollArea(frame), frame_(frame), timers_(this, [this](int id) { view_.OnTimer(id); }) {
  view_.SetHost(this);
  view_.m_closeFrame = [frame] { frame->DestroyWindow(); };
  AddDwg3DCommand(view_.m_commands, view_.m_dwg3d, dwg3dHost_);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

SchemaViewWidget::~SchemaViewWidget() { view_.SetHost(nullptr); }

void SchemaViewWidget::Invalidate() { viewport()->update(); }

void SchemaViewWidget::SetScrollSizes(int width, int height) {
  scrollWidth_ = width;
  scrollHeight_ = height;
  platform::SetScrollContentSize(this, width, height);
}

void SchemaViewWidget::GetScrollPosition(int& x, int& y) {
  x = horizontalScrollBar()->value();
  y = verticalScrollBar()->value();
}

void SchemaViewWidget::SetTimer(int id, int milliseconds, bool repeating) { timers_.Start(id, milliseconds, repeating); }
void SchemaViewWidget::KillTimer(int id) { timers_.Stop(id); }
void SchemaViewWidget::FireTimer(int id) { timers_.Fire(id); }
bool SchemaViewWidget::IsTimerActive(int id) const { return timers_.IsActive(id); }
void SchemaViewWidget::SetWaitCursor(bool on) { waitCursor_.Set(on); }

void SchemaViewWidget::SetStatusText(const std::string& text, bool red) {
  QLabel* pane = frame_->StatusPane(0);
  pane->setText(QString::fromStdString(text));
  pane->setAutoFillBackground(red);
  QPalette palette = pane->palette();
  palette.setColor(QPalette::Window, red ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Window));
  pane->setPalette(palette);
}

void SchemaViewWidget::MinimizeFrame() { platform::MinimizeFrame(frame_); }

void SchemaViewWidget::RestoreFrame() {
  platform::RestoreFrame(frame_);
  platform::BringFrameToTop(frame_);
}

bool SchemaViewWidget::IsFrameMinimized() { return platform::IsFrameMinimized(frame_); }

void SchemaViewWidget::MoveFrame(const RECT& rect) {
  platform::SetFrameRect(frame_, ToQRect(rect));
  frame_->update();
}

void SchemaViewWidget::ShowRibbon(bool horizontal) { frame_->ShowRibbon(horizontal); }

bool SchemaViewWidget::RunSchemaParam(CSchemaParam& dialog) {
  SchemaParamDlg window(dialog, frame_);
  return window.exec() == QDialog::Accepted;
}

void SchemaViewWidget::SetCursor(int index) {
  static const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::DragMoveCursor, Qt::ForbiddenCursor};
  viewport()->setCursor(shapes[index >= 0 && index < 4 ? index : 0]);
}

bool SchemaViewWidget::ShiftHeld() { return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier; }

bool SchemaViewWidget::AskDepthLine(int& line) {
  BudeInterpolovatDlg dialog(line, frame_);
  return dialog.exec() == QDialog::Accepted;
}

platform::Window* SchemaViewWidget::OpenSewerNameDialog() { return new SchemaNazevStokyDlg(this); }
platform::Window* SchemaViewWidget::OpenObjectNameDialog() { return new SchemaNazevSachtyDlg(this); }

void SchemaViewWidget::Paint(QPainter& painter, int scrollX, int scrollY) {
  painter.fillRect(painter.viewport(), Qt::white);
  painter.translate(-scrollX, -scrollY);
  QtSchemeDevice device(painter, &fonts_);
  view_.DrawScheme(&device);
}

void SchemaViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  int x = 0, y = 0;
  GetScrollPosition(x, y);
  Paint(painter, x, y);
}

QImage SchemaViewWidget::RenderSheet() {
  QImage image(QSize(std::max(1, scrollWidth_), std::max(1, scrollHeight_)), QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, 0, 0);
  return image;
}

void SchemaViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SetScrollSizes(scrollWidth_, scrollHeight_);
}

QPoint SchemaViewWidget::Scrolled(const QPoint& p) const {
  return p + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void SchemaViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = Scrolled(event->position().toPoint());
  view_.OnMouseMove(p.x(), p.y());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void SchemaViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = Scrolled(event->position().toPoint());
    view_.OnLButtonDown(p.x(), p.y());
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void SchemaViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = Scrolled(event->position().toPoint());
    view_.OnLButtonUp(p.x(), p.y());
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void SchemaViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = Scrolled(event->position().toPoint());
    view_.OnLButtonDblClk(p.x(), p.y(), event->modifiers() & Qt::ShiftModifier);
  }
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void SchemaViewWidget::keyPressEvent(QKeyEvent* event) {
  if (const int key = ViewKey(event)) view_.OnKeyDown(key, event->modifiers() & Qt::ShiftModifier);
  QAbstractScrollArea::keyPressEvent(event);
}

void SchemaViewWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat())
    if (const int key = ViewKey(event)) view_.OnKeyUp(key);
  QAbstractScrollArea::keyReleaseEvent(event);
}

// ---------------------------------------------------------------- the frame

SchemaFrame::SchemaFrame() : QMainWindow(nullptr, platform::TopMostFrameFlags()) {
  setObjectName("schemaFrame");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Schéma"));
  setWindowIcon(resources::ProgramIcon());

  // The ribbon starts as the horizontal one; the view's first update takes the orientation's.
  ribbon_ = new platform::RibbonBar(SchemeRibbonDesc(true), Icons(), this);
  setMenuWidget(ribbon_);
  ribbonAdapter_ = std::make_unique<RibbonAdapter>(ribbon_);
  connect(ribbon_, &platform::RibbonBar::commandTriggered, this, [this](CommandId id) { RunCommand(id); });

  // The status bar: the message pane, then Caps Lock, Num Lock and Scroll Lock.
  panes_[0] = new QLabel(QString::fromUtf8("Připraven"), this);
  statusBar()->addWidget(panes_[0], 1);
  const char* indicators[] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    panes_[static_cast<std::size_t>(i + 1)] = new QLabel(QString::fromLatin1(indicators[i]), this);
    panes_[static_cast<std::size_t>(i + 1)]->setEnabled(false);
    statusBar()->addPermanentWidget(panes_[static_cast<std::size_t>(i + 1)]);
  }

  // Both toolbars in the size of the window block, docked at the top.
  const int size = theApp.m_windowState.m_toolbarSize;
  const ToolbarSpec h = SchemeToolbar(true, size), v = SchemeToolbar(false, size);
  toolBarH_ = new platform::CommandToolBar(QString::fromUtf8("Schéma vodorovně"), h.resourceId, h.buttons, h.iconSize,
                                           Icons(), Caption, this);
  toolBarV_ = new platform::CommandToolBar(QString::fromUtf8("Schéma svisle"), v.resourceId, v.buttons, v.iconSize,
                                           Icons(), Caption, this);
  for (auto* bar : {toolBarH_, toolBarV_}) {
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, bar);
    connect(bar, &platform::CommandToolBar::commandTriggered, this, [this](CommandId id) { RunCommand(id); });
  }

  theApp.m_pSchemeFrame = this;
  theApp.m_pSchemeRibbon = ribbonAdapter_.get();

  view_ = new SchemaViewWidget(this);
  setCentralWidget(view_);
  resize(640, 480);
  view_->view().OnInitialUpdate();
  view_->setFocus();

  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &SchemaFrame::UpdateCommandUI);
  timer->start(200);
  UpdateCommandUI();
}

SchemaFrame::~SchemaFrame() {
  if (!destroyed_) {
    view_->view().OnDestroy();
    if (theApp.m_pSchemeFrame == this) theApp.m_pSchemeFrame = nullptr;
    if (theApp.m_pSchemeRibbon == ribbonAdapter_.get()) theApp.m_pSchemeRibbon = nullptr;
  }
}

void SchemaFrame::ShowRibbon(bool horizontal) {
  ribbon_->Load(SchemeRibbonDesc(horizontal));
  toolBarH_->setVisible(horizontal);
  toolBarV_->setVisible(!horizontal);
  UpdateCommandUI();
}

void SchemaFrame::RunCommand(CommandId id) {
  platform::RouteCommand({&view_->view()}, id);
  UpdateCommandUI();
}

void SchemaFrame::UpdateCommandUI() {
  const platform::CommandQuery query = [this](CommandId id) { return platform::QueryCommand({&view_->view()}, id); };
  ribbon_->UpdateCommands(query);
  toolBarH_->UpdateCommands(query);
  toolBarV_->UpdateCommands(query);
}

void SchemaFrame::ShowMinimized() { platform::MinimizeFrame(this); }
void SchemaFrame::ShowRestored() { platform::RestoreFrame(this); }
void SchemaFrame::BringToTop() { platform::BringFrameToTop(this); }
bool SchemaFrame::IsMinimized() const { return platform::IsFrameMinimized(this); }
void SchemaFrame::DestroyWindow() {
  close();
  platform::DeleteWhenIdle(this);
}

void SchemaFrame::closeEvent(QCloseEvent* event) {
  // The rectangle is kept for the next opening (not a minimised one).
  if (!isMinimized()) theApp.m_windowState.m_schemeFrameRect = ToRECT(platform::FrameRect(this));
  view_->view().OnDestroy();
  if (theApp.m_pSchemeFrame == this) theApp.m_pSchemeFrame = nullptr;
  if (theApp.m_pSchemeRibbon == ribbonAdapter_.get()) theApp.m_pSchemeRibbon = nullptr;
  destroyed_ = true;
  QMainWindow::closeEvent(event);
}
