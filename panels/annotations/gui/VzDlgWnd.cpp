/*
 * Shows the nine possible positions of an elevation mark as a three by three grid of buttons and
 * returns the one clicked. The pictures are painted in code, and the loop index is at once the
 * picture number, the grid entry and the position handed to CVzDlg. A click stores the position
 * and then accepts, so no OK button is needed.
 */
#include "panels/annotations/gui/VzDlgWnd.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "panels/annotations/VzDlg.h"

namespace {

constexpr int kIcon = 32;

// A mark picture, 32 x 32: a small red oval where the level is, a leader from it with an arrow,
// and the text bar; positions 0 to 3 with horizontal text, 4 to 7 with vertical text.
QPixmap MarkPicture(int position) {
  QPixmap pm(kIcon, kIcon);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // These two flags choose the corner of the oval. Position 4 is right and not low: the oval is at
  // (26, 6), the vertical leader at x = 20 and the text bar spans x 13 to 17.
  const bool right = position == 1 || position == 3 || position == 4 || position == 7;
  const bool low = position == 0 || position == 1 || position == 6 || position == 7;
  const double ox = right ? 26 : 6, oy = low ? 26 : 6;
  p.setPen(QPen(Qt::black, 1.2));
  if (position < 4) {
    const double lineY = position < 2 ? 10 : 26;
    p.drawLine(QPointF(ox, oy), QPointF(16, lineY));
    p.drawLine(QPointF(right ? 4 : 16, lineY), QPointF(right ? 16 : 28, lineY));
    p.fillRect(QRectF(right ? 5 : 17, lineY - 6, 10, 4), Qt::black);
  } else {
    const double leaderX = right ? ox - 6 : ox + 6;
    p.drawLine(QPointF(ox, oy), QPointF(leaderX, oy));
    p.drawLine(QPointF(leaderX, 4), QPointF(leaderX, 28));
    p.fillRect(QRectF(right ? leaderX - 7 : leaderX + 3, 8, 4, 16), Qt::black);
  }
  // The oval comes last so that it covers the end of the leader.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 0, 0));
  p.drawEllipse(QPointF(ox, oy), 3.5, 2.5);
  return pm;
}

}  // namespace

CVzDlgWnd::CVzDlgWnd(CVzDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Poloha výškopisné značky"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* grid = new QGridLayout(this);
  // The eight pictures around the middle button.
  const int cells[CVzDlg::kCount][2] = {{2, 0}, {2, 2}, {0, 0}, {0, 2}, {1, 2}, {0, 1}, {2, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < CVzDlg::kCount; ++i) {
    auto* b = new QPushButton(this);
    if (i < 8) {
      b->setIcon(QIcon(MarkPicture(i)));
      b->setIconSize(QSize(kIcon, kIcon));
    } else {
      b->setText(QString::fromUtf8(m_data.NinthCaption()));
    }
    b->setCheckable(true);
    // Push buttons in a dialog are auto-default, so Enter would otherwise choose a position.
    b->setAutoDefault(false);
    b->setChecked(i == m_data.m_position);
    grid->addWidget(b, cells[i][0], cells[i][1]);
    connect(b, &QPushButton::clicked, this, [this, i] {
      m_data.OnPosition(i);
      accept();
    });
    // Appended in position order, which PositionButton relies on when it indexes the vector.
    m_buttons.push_back(b);
  }
  CentreOver(this, m_data.m_owner);
}

void InstallElevationMarkPickerWindow() {
  ModalRunner<CVzDlg>::run = [](CVzDlg& data) {
    CVzDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  InstallElevationMarkPickerCells();
}
