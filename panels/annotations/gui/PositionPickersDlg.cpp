#include "panels/annotations/gui/PositionPickersDlg.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "panels/annotations/PositionPickers.h"

namespace {

constexpr int kPicture = 40;

// A dimension mark: the level line with its short leader and the text bar beside it, drawn at
// (x, y) pointing to the right (dir 1) or to the left (dir -1).
void DrawMark(QPainter& p, double x, double y, int dir) {
  p.setPen(QPen(QColor(200, 0, 0), 1.5));
  p.drawLine(QPointF(x, y), QPointF(x + dir * 7, y));
  p.drawLine(QPointF(x + dir * 7, y), QPointF(x + dir * 10, y - 3));
  p.fillRect(QRectF(dir > 0 ? x + 8 : x - 17, y - 9, 9, 4), QColor(200, 0, 0));
}

// The house connection picture: the sewer pipe, the connection's arrow and the mark at one of
// four places (above or below, left or right of the arrow).
QPixmap ConnectionPicture(int position) {
  QPixmap pm(kPicture, kPicture);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(2, 24, 38, 24);
  p.setPen(QPen(Qt::darkBlue, 1.5));
  p.drawLine(20, 8, 20, 22);
  p.drawLine(20, 22, 17, 17);
  p.drawLine(20, 22, 23, 17);
  const bool above = position < 2, left = position % 2 == 0;
  DrawMark(p, left ? 18 : 22, above ? 14 : 32, left ? -1 : 1);
  return pm;
}

// The manhole picture: the manhole with its sump, and the mark at one of twelve places: four
// heights on the left (1 to 4) and on the right (5 to 8), and four corners outside (9 to 12).
QPixmap ManholePicture(int position) {
  QPixmap pm(kPicture, kPicture);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawRect(QRectF(14, 6, 12, 28));
  p.drawLine(QPointF(14, 30), QPointF(26, 30));
  if (position >= 1 && position <= 8) {
    const int k = (position - 1) % 4;
    const bool left = position <= 4;
    DrawMark(p, left ? 14 : 26, 10 + 7 * k, left ? -1 : 1);
  } else if (position >= 9) {
    const int k = position - 9;
    DrawMark(p, k % 2 == 0 ? 10 : 30, k < 2 ? 5 : 37, k % 2 == 0 ? -1 : 1);
  }
  return pm;
}

QPushButton* NewPositionButton(QWidget* parent, const QPixmap& picture, const char* caption) {
  auto* b = new QPushButton(parent);
  if (caption) {
    b->setText(QString::fromUtf8(caption));
  } else {
    b->setIcon(QIcon(picture));
    b->setIconSize(QSize(kPicture, kPicture));
  }
  b->setCheckable(true);
  b->setAutoDefault(false);
  return b;
}

void MakeModalPicker(QDialog* dlg) {
  dlg->setWindowTitle(QString::fromUtf8("Poloha kóty"));
  dlg->setWindowFlag(Qt::WindowStaysOnTopHint);
  dlg->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

}  // namespace

CKotyDlgWnd::CKotyDlgWnd(CKotyDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  MakeModalPicker(this);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < CKotyDlg::kCount; ++i) {
    QPushButton* b = i < 4 ? NewPositionButton(this, ConnectionPicture(i), nullptr)
                           : NewPositionButton(this, {}, "Přidat kótu do svislého popisu");
    if (i < 4) grid->addWidget(b, i / 2, i % 2);
    else grid->addWidget(b, 2, 0, 1, 2);
    b->setChecked(i == m_data.m_position);
    connect(b, &QPushButton::clicked, this, [this, i] {
      m_data.OnPosition(i);
      accept();
    });
    m_buttons.push_back(b);
  }
  top->addLayout(grid);
  CentreOver(this, theApp.m_pPripojkyPanel);
}

CKotaKalojemuDlgWnd::CKotaKalojemuDlgWnd(CKotaKalojemuDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  MakeModalPicker(this);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < CKotaKalojemuDlg::kCount; ++i) {
    QPushButton* b = i == 0 ? NewPositionButton(this, {}, "Nekótovat") : NewPositionButton(this, ManholePicture(i), nullptr);
    if (i == 0) grid->addWidget(b, 3, 0, 1, 4);
    else grid->addWidget(b, (i - 1) / 4, (i - 1) % 4);
    b->setChecked(m_data.IsMarked(i));
    connect(b, &QPushButton::clicked, this, [this, i] {
      m_data.OnPosition(i);
      accept();
    });
    m_buttons.push_back(b);
  }
  top->addLayout(grid);
  CentreOver(this, m_data.m_owner);
}

void InstallPositionPickerWindows() {
  ModalRunner<CKotyDlg>::run = [](CKotyDlg& data) {
    CKotyDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  ModalRunner<CKotaKalojemuDlg>::run = [](CKotaKalojemuDlg& data) {
    CKotaKalojemuDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  InstallPositionPickerCells();
}
