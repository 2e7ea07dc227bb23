/*
 * Holds two windows: the bedding panel, whose entry fields are exchanged with CUlozeniForm, and
 * the bedding type dialog, which shows the choices of a CUlozeniKubDlg. The dialog draws the
 * pictures on its radios itself and passes clicks, the picked file and the timer to that object,
 * which knows the window as its host. Its exec first lets the object prepare itself and may return
 * without showing anything. InstallBeddingWindows sets the function through which ModalRunner
 * opens the dialog, so it has to run first.
 */
#include "panels/objects/gui/UlozeniFormView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

const std::vector<std::pair<const char*, int>> CUlozeniFormView::kColumns = {
    {"šachta", 80}, {"staničení\n[m]", 78}, {"lože\n[m]", 60}, {"typ", 90}, {"způsob uložení", 170},
    {"popis\ndo\ntabulky", 60}, {"oko\n<O>", 44},
};

CUlozeniFormView::CUlozeniFormView(QWidget* parent)
    : CPointPanelView(SLOT_ULOZENI, &theApp.m_windowState.m_placeUlozeni.rect, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CUlozeniForm");
  // Row 0 of the grid holds the labels and "txt", row 1 the entry fields, and row 2 the buttons
  // that apply the fields above them.
  m_grid->addWidget(new QLabel(QString::fromUtf8("lože [m]"), this), 0, 0);
  AddEdit(IDC_ULOZENI_THICKNESS, 1, 0);
  m_grid->addWidget(new QLabel(QString::fromUtf8("typ"), this), 0, 1);
  AddEdit(IDC_ULOZENI_TYPE, 1, 1);
  AddButton(IDC_ULOZENI_PICK, "...", 1, 2, [this] { m_form.OnPickBeddingType(); })->setFixedWidth(30);
  AddButton(IDC_ULOZENI_BEDDING_ALL, "pro vše", 2, 0, [this] { m_form.OnBeddingForAll(); });
  AddButton(IDC_ULOZENI_BEDDING_RANGE, "od - do", 2, 1, [this] { m_form.OnBeddingForRange(); });
  m_grid->addWidget(new QLabel(QString::fromUtf8("způsob uložení"), this), 0, 3);
  // Spans columns 3 and 4, above its "pro vše" and "od - do" buttons. It is editable, so a
  // description outside the list can be entered.
  AddCombo(IDC_ULOZENI_DESCRIPTION, true, 1, 3, 2)->setMinimumWidth(170);
  AddButton(IDC_ULOZENI_DESCRIPTION_ALL, "pro vše", 2, 3, [this] { m_form.OnDescriptionForAll(); });
  AddButton(IDC_ULOZENI_DESCRIPTION_RANGE, "od - do", 2, 4, [this] { m_form.OnDescriptionForRange(); });
  AddButton(IDC_ULOZENI_TXT, "txt", 0, 4, [this] { OpenCatalogue("ulozeni.txt"); });
  AddFlagButton(IDC_ULOZENI_FLAG, 1, 5);
  AddButton(IDC_ULOZENI_FLAG_ALL, "pro vše", 2, 5, [this] { m_form.OnFlagForAll(); });
  FinishLayout();
}

CUlozeniFormView::~CUlozeniFormView() { OnDestroy(); }

// Only the text of the description combo is exchanged; its list of items is not touched here.
bool CUlozeniFormView::ExchangeControls(bool save) {
  if (save) {
    m_form.m_thicknessText = S(Edit(IDC_ULOZENI_THICKNESS)->text());
    m_form.m_typeText = S(Edit(IDC_ULOZENI_TYPE)->text());
    m_form.m_descriptionText = S(Combo(IDC_ULOZENI_DESCRIPTION)->currentText());
    m_form.m_flagForAll = Flag(IDC_ULOZENI_FLAG);
  } else {
    SetEditText(Edit(IDC_ULOZENI_THICKNESS), m_form.m_thicknessText);
    SetEditText(Edit(IDC_ULOZENI_TYPE), m_form.m_typeText);
    Combo(IDC_ULOZENI_DESCRIPTION)->setEditText(Q(m_form.m_descriptionText));
    SetFlag(IDC_ULOZENI_FLAG, m_form.m_flagForAll);
  }
  return true;
}

// ---------------------------------------------------------------- the bedding type dialog

namespace {

// Side of the pictures and icons in pixels. The shapes are drawn at fixed coordinates for 80, so
// another value here would not scale them.
constexpr int kPicture = 80;

// A pipe in its trench, 80 x 80: the trench walls and bottom, the ground around, and by the
// bedding choice the surround, the cradle or the encasement.
QPixmap BeddingPicture(int choice) {
  QPixmap pm(kPicture, kPicture);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Choices 0 and 1 share the same sand surround; the colour of the ground is the only difference
  // between their pictures.
  const QColor ground = choice == 0 ? QColor(128, 128, 0) : QColor(139, 69, 19);
  // The walls leave a trench from x = 14 to 66, 52 px wide, with its floor at y = 70. Later fills
  // cover earlier ones, so the pipe is drawn last.
  p.fillRect(0, 0, 14, 80, ground);
  p.fillRect(66, 0, 14, 80, ground);
  p.fillRect(0, 70, 80, 10, ground);
  const QColor sand(240, 220, 130), concrete(170, 170, 170);
  if (choice <= 1) {
    p.fillRect(14, 30, 52, 40, sand);  // the pipe in a sand surround
  } else if (choice <= 4) {
    // A concrete cradle with a support angle of 90, 120 or 180 degrees.
    const int top = choice == 2 ? 50 : choice == 3 ? 46 : 40;
    // The cradle rises from the floor: top 50 gives a height of 20, 46 gives 24 and 40 gives 30.
    // The sand is painted over its lower 14 px, so with top 50 only the strip from 50 to 56 stays
    // visible.
    p.fillRect(14, top, 52, 70 - top, concrete);
    p.fillRect(14, 56, 52, 14, sand);
  } else {
    // The pipe covers x 28 to 52 and y 30 to 54, so the concrete shows 8 px at each side, 4 px
    // above and 16 px below.
    p.fillRect(20, 26, 40, 44, concrete);  // encased on a base
  }
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(40, 42), 12, 12);
  return pm;
}

// The trench bottom, 80 x 80: plain, a drain in a sand pocket, a sloped wedge with a drain, a
// layer on the bottom, the layer with a drain pocket, the layer with a wedge and a drain.
QPixmap BottomPicture(int choice) {
  QPixmap pm(kPicture, kPicture);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ground(139, 69, 19), sand(240, 220, 130), layer(120, 160, 200);
  p.fillRect(0, 0, 14, 80, ground);
  p.fillRect(66, 0, 14, 80, ground);
  p.fillRect(0, 70, 80, 10, ground);
  // Choices 3 to 5 repeat 0 to 2 with the layer added. It is painted first, so the pocket or wedge
  // covers part of it: choice 4 is the layer with the pocket of choice 1 on top.
  if (choice >= 3) p.fillRect(14, 62, 52, 8, layer);
  if (choice == 1 || choice == 4) p.fillRect(14, 52, 14, 18, sand);
  if (choice == 2 || choice == 5) {
    // The wedge is 16 px high at the left wall (70 - 54) and falls to nothing at the right one,
    // sloping towards the drain.
    const QPointF wedge[3] = {QPointF(14, 70), QPointF(66, 70), QPointF(14, 54)};
    p.setBrush(sand);
    p.setPen(Qt::NoPen);
    p.drawPolygon(wedge, 3);
  }
  if (choice == 1 || choice == 2 || choice == 4 || choice == 5) {
    p.setPen(QPen(Qt::darkBlue, 1.5));
    p.setBrush(Qt::white);
    // Centred at x = 21, the middle of the 14 px wide pocket that starts at x = 14.
    p.drawEllipse(QPointF(21, 62), 4, 4);
  }
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(40, 42), 12, 12);
  return pm;
}

}  // namespace

// The window keeps a reference to data, so data must outlive it. Radio ids within a group are the
// choice numbers that UpdateData stores.
CUlozeniKubDlgWnd::CUlozeniKubDlgWnd(CUlozeniKubDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Typy uložení"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  const char* titles[3] = {"Materiál potrubí", "Uložení potrubí", "Úprava dna rýhy"};
  const char* materials[4] = {"Kamenina", "Plast", "Železobeton", "Litina"};
  for (int g = 0; g < 3; ++g) {
    auto* box = new QGroupBox(QString::fromUtf8(titles[g]), this);
    auto* grid = new QGridLayout(box);
    m_groups[g] = new QButtonGroup(this);
    const int count = g == 0 ? 4 : 6;
    for (int c = 0; c < count; ++c) {
      auto* radio = new QRadioButton(box);
      if (g == 0) {
        radio->setText(QString::fromUtf8(materials[c]));
        grid->addWidget(radio, c, 0);
      } else {
        radio->setIcon(QIcon(g == 1 ? BeddingPicture(c) : BottomPicture(c)));
        radio->setIconSize(QSize(kPicture, kPicture));
        // Pictures fill two columns row by row: choice 3 goes to row 1, column 1.
        grid->addWidget(radio, c / 2, c % 2);
      }
      m_groups[g]->addButton(radio, c);
    }
    // idClicked comes from a click and not from setChecked, so UpdateData can set the radios
    // without calling OnTypeRadio.
    connect(m_groups[g], &QButtonGroup::idClicked, this, [this] { m_data.OnTypeRadio(); });
    groups->addWidget(box);
  }
  top->addLayout(groups);
  top->addWidget(new QLabel(QString::fromUtf8("Soubor uložení (*.ul5, *.uu5)"), this));
  m_file = new QComboBox(this);
  m_file->setEditable(true);
  top->addWidget(m_file);
  m_noBedding = new QPushButton(QString::fromUtf8("Žádné uložení\n(v chráničce)"), this);
  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zruš", {m_noBedding});
  m_ok = ok;
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, [this] { m_data.OnTimer(); });
  connect(m_noBedding, &QPushButton::clicked, this, [this] { m_data.OnNoBedding(); });
  // OK is passed on to the data object, while "Zruš" ends the dialog here directly.
  connect(m_ok, &QPushButton::clicked, this, [this] { m_data.OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(false); });
  // A file picked from the list sets the radios a moment later.
  connect(m_file, &QComboBox::activated, this, [this] { m_data.OnFileListClosed(); });
  // Set last, when all the widgets that the host's methods use exist.
  m_data.SetHost(this);
}

// Returns null when the group has no radio with that number.
QAbstractButton* CUlozeniKubDlgWnd::Radio(int group, int choice) const { return m_groups[group]->button(choice); }

bool CUlozeniKubDlgWnd::UpdateData(bool save) {
  // The order matches the groups: 0 material, 1 bedding, 2 bottom.
  int* choices[3] = {&m_data.m_material, &m_data.m_bedding, &m_data.m_bottom};
  if (save) {
    // checkedId gives -1 for a group with nothing checked. When shown again, -1 finds no button
    // and leads to the clearing branch below.
    for (int g = 0; g < 3; ++g) *choices[g] = m_groups[g]->checkedId();
    m_data.m_file = S(m_file->currentText());
    return true;
  }
  for (int g = 0; g < 3; ++g) {
    QAbstractButton* checked = m_groups[g]->button(*choices[g]);
    if (checked) {
      checked->setChecked(true);
    } else if (QAbstractButton* any = m_groups[g]->checkedButton()) {
      // No choice in the group: none of its radios is checked.
      m_groups[g]->setExclusive(false);
      // An exclusive group does not let its checked radio be unchecked, so exclusivity is lifted
      // for this one call and then restored.
      any->setChecked(false);
      m_groups[g]->setExclusive(true);
    }
  }
  ::SetComboItems(m_file, m_data.m_files);
  // Written after the list is filled, since filling an editable combo can replace its text.
  m_file->setEditText(Q(m_data.m_file));
  return true;
}

void CUlozeniKubDlgWnd::EndDialog(bool ok) {
  done(ok ? QDialog::Accepted : QDialog::Rejected);
}

// The timer is single-shot, so a start gives one OnTimer; starting it again while it runs begins
// the wait anew.
void CUlozeniKubDlgWnd::StartTimer(int milliseconds) { m_timer->start(milliseconds); }

int CUlozeniKubDlgWnd::exec() {
  // The opening may end the dialog at once (no earthwork program, no reach).
  if (!m_data.OnInitDialog()) return QDialog::Rejected;
  CentreOver(this, theApp.m_pUlozeniPanel);
  return QDialog::exec();
}

void InstallBeddingWindows() {
  // The results stay in data, since the window is gone when the function returns. Only an accepted
  // dialog gives true, so an opening that fails counts as cancelled.
  ModalRunner<CUlozeniKubDlg>::run = [](CUlozeniKubDlg& data) {
    CUlozeniKubDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  InstallBeddingTypeCell();
}
