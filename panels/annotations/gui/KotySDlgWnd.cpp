/*
 * Gives the two dialogs of the vertical dimensions their windows: one edits an upper and a lower
 * level, the other picks a dimension type by picture. Both windows work directly on the data
 * object they are given, by reference, so that object must outlive them and holds the result after
 * they close. InstallVerticalDimensionDialogWindows sets the runners through which the dialogs are
 * shown, so it has to be called before a dialog is run.
 */
#include "panels/annotations/gui/KotySDlgWnd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "panels/annotations/KotySDlg.h"
#include "platform/gui/QtHost.h"

namespace {

constexpr int kIcon = 32;

// A picture of a dimension type, 32 x 32: the dimension line between its two levels, with the
// ends of its type (arrows in or out, ticks, a level mark above or below).
QPixmap TypePicture(int type) {
  QPixmap pm(kIcon, kIcon);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.drawLine(QPointF(6, 6), QPointF(26, 6));
  p.drawLine(QPointF(6, 26), QPointF(26, 26));
  p.drawLine(QPointF(16, 6), QPointF(16, 26));
  // Draws an arrowhead with its tip at y and its two strokes ending 4 lower for dir 1, or 4 higher
  // for dir -1. With y = 6 and dir 1 they end at 10, between the levels; with dir -1 they end at
  // 2, outside them.
  const auto arrow = [&](double y, double dir) {
    p.drawLine(QPointF(16, y), QPointF(13, y + 4 * dir));
    p.drawLine(QPointF(16, y), QPointF(19, y + 4 * dir));
  };
  // A slanting stroke centred on the dimension line: for y = 6 it runs from (13, 9) to (19, 3).
  const auto tick = [&](double y) { p.drawLine(QPointF(13, y + 3), QPointF(19, y - 3)); };
  switch (type) {
    case 0: arrow(6, 1); arrow(26, -1); break;
    case 1: arrow(6, -1); arrow(26, 1); break;
    case 2: tick(6); tick(26); break;
    case 3: arrow(6, 1); tick(26); break;
    case 4: tick(6); arrow(26, -1); break;
    // Type 5 lands here and gets a filled dot at both ends, as would a number outside the listed
    // cases.
    default: p.setBrush(Qt::black); p.drawEllipse(QPointF(16, 6), 2, 2); p.drawEllipse(QPointF(16, 26), 2, 2); break;
  }
  return pm;
}

}  // namespace

CKotySPolohaDlgWnd::CKotySPolohaDlgWnd(CKotySPolohaDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(platform::Q(m_data.Title()));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"horní poloha kóty [m.n.m]", "dolní poloha kóty [m.n.m]"};
  // Index 0 is the upper level and 1 the lower one, in the captions, the widget arrays and the
  // text pointers of Exchange.
  for (int which = 0; which < 2; ++which) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[which]), this), which, 0);
    m_edits[which] = new QLineEdit(this);
    grid->addWidget(m_edits[which], which, 1);
    for (int up = 0; up < 2; ++up) {
      auto* b = new QToolButton(this);
      b->setArrowType(up == 0 ? Qt::UpArrow : Qt::DownArrow);
      // Holding the arrow down repeats clicked, so the level keeps stepping.
      b->setAutoRepeat(true);
      grid->addWidget(b, which, 2 + up);
      // The first arrow (up = 0) steps by 1, the second by -1.
      connect(b, &QToolButton::clicked, this, [this, which, up] { Step(which, up == 0 ? 1 : -1); });
      m_steps[which][up] = b;
    }
    m_snaps[which] = new QComboBox(this);
    SetComboItems(m_snaps[which], CKotySPolohaDlg::SnapLines());
    // No line is chosen at the start, so the combo does not suggest that the level lies on one.
    m_snaps[which]->setCurrentIndex(-1);
    grid->addWidget(m_snaps[which], which, 4);
    // activated comes from the user's choice and also when the same line is picked again, so a
    // level edited since can be snapped back.
    connect(m_snaps[which], qOverload<int>(&QComboBox::activated), this, [this, which](int line) { Snap(which, line); });
  }
  auto* buttons = new QHBoxLayout;
  m_ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Storno", this);
  m_ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 2, 0, 1, 5);
  // The typed levels are stored before OnOK looks at them. If it returns false, the dialog stays
  // open with the texts as typed.
  connect(m_ok, &QPushButton::clicked, this, [this] {
    Exchange(true);
    if (m_data.OnOK()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Exchange(false);
  CentreOver(this, m_data.m_owner);
}

void CKotySPolohaDlgWnd::Exchange(bool save) {
  std::string* texts[] = {&m_data.m_upper, &m_data.m_lower};
  for (int which = 0; which < 2; ++which) {
    if (save) *texts[which] = platform::S(m_edits[which]->text());
    else m_edits[which]->setText(platform::Q(*texts[which]));
  }
}

// The typed texts are taken over first, so the step starts from what the user sees and unsaved
// typing in the other field survives the rewrite that follows. Snap keeps the same order.
void CKotySPolohaDlgWnd::Step(int which, int steps) {
  Exchange(true);
  m_data.OnStep(which, steps);
  Exchange(false);
}

void CKotySPolohaDlgWnd::Snap(int which, int line) {
  Exchange(true);
  m_data.OnSnap(which, line);
  Exchange(false);
}

CKotySTypDlgWnd::CKotySTypDlgWnd(CKotySTypDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Typ kóty"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* row = new QHBoxLayout(this);
  for (int type = 0; type < CKotySTypDlg::kTypes; ++type) {
    auto* b = new QPushButton(this);
    b->setIcon(QIcon(TypePicture(type)));
    b->setIconSize(QSize(kIcon, kIcon));
    b->setCheckable(true);
    b->setAutoDefault(false);
    // Marks the current type; setChecked does not emit clicked, so this cannot end the dialog.
    b->setChecked(type == m_data.m_type);
    row->addWidget(b);
    // One click stores the type and accepts. Closing the window another way rejects it without
    // calling OnType.
    connect(b, &QPushButton::clicked, this, [this, type] {
      m_data.OnType(type);
      accept();
    });
    // Buttons are added in type order, so the index in the vector is the type, as TypeButton
    // expects.
    m_buttons.push_back(b);
  }
  CentreOver(this, m_data.m_owner);
}

void InstallVerticalDimensionDialogWindows() {
  // The main frame is looked up when the dialog runs, not when the runner is installed. The call
  // blocks until the window closes and returns true just for an accepted dialog.
  ModalRunner<CKotySPolohaDlg>::run = [](CKotySPolohaDlg& data) {
    CKotySPolohaDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  ModalRunner<CKotySTypDlg>::run = [](CKotySTypDlg& data) {
    CKotySTypDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  InstallVerticalDimensionCells();
}
