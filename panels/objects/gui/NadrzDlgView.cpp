/*
 * Builds the tank dialog's window and carries values between its controls and a CNadrzDlg, which
 * holds the data and handles the buttons. The window has two lives: it wraps the caller's data for
 * a modal run, or owns its data and shows itself modeless. Build creates the controls and
 * registers them under their ids, Open then lets the data prepare itself, and UpdateData moves the
 * values in either direction. EndDialog closes the window in the way that fits its life.
 * InstallTankDialogWindows makes both uses known to the program.
 */
#include "panels/objects/gui/NadrzDlgView.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/SettingsSheets.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "app/gui/SpinButtons.h"
#include "panels/annotations/gui/VzDlgWnd.h"
#include "panels/objects/TrasaForm.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

namespace {

// Controls of the form.
enum : int {
  // Build registers the controls under these ids and the other methods find them by id again, so
  // no two controls may share one. The three line radios use 1300 to 1302 and the spin buttons the
  // IDC_NADRZ_SPIN_ ids, which must stay clear of this list.
  IDC_TYPE = 1013, IDC_ENTRANCE = 1014, IDC_TAKE_OUTFLOW = 1004, IDC_TAKE_INFLOW = 1005, IDC_MARK_1 = 1059,
  IDC_MARK_2 = 1060, IDC_MARK_3 = 1061, IDC_LENGTH = 1062, IDC_VOLUME = 1063, IDC_MARK_4 = 1064, IDC_B = 1065,
  IDC_A = 1066, IDC_PICK_1 = 1067, IDC_OUTFLOW = 1068, IDC_INFLOW = 1069, IDC_C = 1070, IDC_D = 1071, IDC_E = 1072,
  IDC_F = 1073, IDC_G = 1074, IDC_FILL_ROOF = 1075, IDC_FILL_FLOOR = 1076, IDC_ROOF_LEVEL = 1077, IDC_H = 1078,
  IDC_FLOOR_LEVEL = 1079, IDC_WIDTH = 1080, IDC_INTERPOLATED_OUTFLOW = 1081, IDC_INTERPOLATED_INFLOW = 1082,
  IDC_ROOF = 1083, IDC_I = 1084, IDC_DEPTH_AB = 1088, IDC_DEPTH_CD = 1089, IDC_J = 1090, IDC_K = 1091,
  IDC_PICK_2 = 1092, IDC_PICK_3 = 1093, IDC_PICK_4 = 1094, IDC_MOVE_LEVELS = 1126, IDC_CORRECT = 1131,
  IDC_OK = 1, IDC_CANCEL = 2, IDC_APPLY = 3, IDC_SAVE = 4, IDC_LOAD = 5
};

// The edits of the dimensions in TankTemplate's order, with their captions.
const int kDimensionEdits[TankTemplate::kDimensionCount] = {IDC_A, IDC_B, IDC_C, IDC_D, IDC_E,     IDC_F,
                                                            IDC_G, IDC_H, IDC_I, IDC_WIDTH, IDC_J, IDC_K};
const char* const kDimensionCaptions[TankTemplate::kDimensionCount] = {
    "A [m]", "B [m]", "C [m]", "D [m]", "E [m]", "F [m]", "G [m]", "H [m]", "I [m]", "šířka / průměr [m]", "J [m]", "K [m]"};
// The same index runs through the three mark tables and m_marks: 0 and 1 are the roof's left and
// right mark, 2 and 3 the floor's. The ids are not consecutive, so they cannot be reckoned from
// the index.
const int kMarkEdits[4] = {IDC_MARK_1, IDC_MARK_2, IDC_MARK_3, IDC_MARK_4};
const int kMarkButtons[4] = {IDC_PICK_1, IDC_PICK_2, IDC_PICK_3, IDC_PICK_4};
const char* const kMarkCaptions[4] = {"výšková kóta víka L", "výšková kóta víka P", "výšková kóta dna L",
                                      "výšková kóta dna P"};

// The tank's longitudinal section with the letters of its dimensions: the outflow end on the left.
QPixmap TankPicture() {
  QPixmap pm(300, 150);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  // Floor from 110 to 190 at y 120; walls sloping out to the roof at y 30 from 60 to 240.
  const QPointF shape[] = {{60, 30}, {240, 30}, {190, 120}, {110, 120}};
  p.drawPolygon(shape, 4);
  p.setPen(QPen(Qt::darkBlue, 2));
  // The outflow at y 90 lies 10 pixels lower than the inflow at y 80, as y grows downwards. On the
  // left, A is the 60 pixels from the roof to the outflow and B the 30 from there to the floor; on
  // the right, D is 50 and C is 40.
  p.drawLine(QPointF(20, 90), QPointF(80, 90));    // outflow pipe
  p.drawLine(QPointF(220, 80), QPointF(280, 80));  // inflow pipe
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  // The dimension line below the floor spans the width of the roof. The corners of the floor
  // divide it into G from 60 to 110, F from 110 to 190 and E from 190 to 240, which together make
  // the tank's length.
  p.drawLine(QPointF(60, 140), QPointF(240, 140));
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPointSize(9);
  p.setFont(f);
  // Each point is where the letter's baseline starts, not its centre, so the letters stand to the
  // right of and above these positions.
  const std::pair<QPointF, const char*> letters[] = {
      {{45, 62}, "A"}, {{45, 110}, "B"}, {{250, 105}, "C"}, {{250, 58}, "D"}, {{210, 148}, "E"},
      {{148, 148}, "F"}, {{82, 148}, "G"}, {{90, 22}, "H"}, {{120, 22}, "I"}, {{180, 22}, "K"}, {{215, 22}, "J"}};
  for (const auto& [at, letter] : letters) p.drawText(at, letter);
  return pm;
}

}  // namespace

// ---------------------------------------------------------------- the dialog

CNadrzDlgView::CNadrzDlgView(CNadrzDlg& data, QWidget* parent) : QDialog(parent), m_data(data) { Build(); }

// The modeless window, which owns its data. Members are initialised in the order of their
// declaration, so m_owned must be declared before m_data, which refers to what it holds. When Open
// fails, the window is never shown.
CNadrzDlgView::CNadrzDlgView(QWidget* parent)
    : QDialog(parent), m_owned(std::make_unique<CNadrzDlg>()), m_data(*m_owned) {
  Build();
  setModal(false);
  if (Open()) {
    show();
    raise();
    activateWindow();
  }
}

// In a modal run the data belongs to the caller and outlives the window, so it must not keep a
// pointer to it.
CNadrzDlgView::~CNadrzDlgView() { m_data.SetHost(nullptr); }

void CNadrzDlgView::Build() {
  setWindowTitle(QString::fromUtf8("Nádrž"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The data reaches the window only through its host, so the link is made before Open calls
  // OnInitDialog.
  m_data.SetHost(this);
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  top->addLayout(left);
  top->addLayout(right);

  auto* picture = new QLabel(this);
  picture->setPixmap(TankPicture());
  left->addWidget(picture);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new QLabel("typ", this));
  auto* type = new QComboBox(this);
  // The position of an item is the value of m_type, so the items must keep the order of
  // kTypeItems.
  for (const auto& item : CNadrzDlg::kTypeItems) type->addItem(Q(item));
  typeRow->addWidget(type, 1);
  RegisterControl(IDC_TYPE, type);
  left->addLayout(typeRow);

  const auto edit = [this](int id, bool readOnly = false) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(90);
    RegisterControl(id, e);
    return e;
  };
  const auto button = [this](int id, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // whichever has the focus. Only OK is made the default, further below.
    b->setAutoDefault(false);
    RegisterControl(id, b);
    return b;
  };

  // Dimensions.
  auto* dims = new QGridLayout;
  // Six rows in two pairs of columns, caption and edit: H, with index 7, goes to row 1, its
  // caption in column 2 and its edit in column 3.
  for (int d = 0; d < TankTemplate::kDimensionCount; ++d) {
    dims->addWidget(new QLabel(QString::fromUtf8(kDimensionCaptions[d]), this), d % 6, 2 * (d / 6));
    dims->addWidget(edit(kDimensionEdits[d]), d % 6, 2 * (d / 6) + 1);
  }
  left->addLayout(dims);
  auto* derived = new QGridLayout;
  derived->addWidget(new QLabel(QString::fromUtf8("hloubka (A+B) [m]"), this), 0, 0);
  // The derived values are read-only for the user, but UpdateData still moves them both ways like
  // the other texts.
  derived->addWidget(edit(IDC_DEPTH_AB, true), 0, 1);
  derived->addWidget(new QLabel(QString::fromUtf8("hloubka (C+D) [m]"), this), 1, 0);
  derived->addWidget(edit(IDC_DEPTH_CD, true), 1, 1);
  derived->addWidget(new QLabel(QString::fromUtf8("délka (E+F+G) [m]"), this), 0, 2);
  derived->addWidget(edit(IDC_LENGTH, true), 0, 3);
  derived->addWidget(new QLabel(QString::fromUtf8("objem nádrže [m3]"), this), 1, 2);
  derived->addWidget(edit(IDC_VOLUME, true), 1, 3);
  left->addLayout(derived);
  auto* roof = new QCheckBox(QString::fromUtf8("Generovat strop? "), this);
  RegisterControl(IDC_ROOF, roof);
  auto* entranceRow = new QHBoxLayout;
  entranceRow->addWidget(roof);
  entranceRow->addWidget(new QLabel(QString::fromUtf8("vstupy dotáhnout k"), this));
  auto* entrance = new QComboBox(this);
  for (const auto& item : CNadrzDlg::kEntranceLineItems) entrance->addItem(Q(item));
  RegisterControl(IDC_ENTRANCE, entrance);
  entranceRow->addWidget(entrance);
  left->addLayout(entranceRow);

  // Levels, interpolation, fill buttons.
  auto* levels = new QGridLayout;
  levels->addWidget(new QLabel(QString::fromUtf8("odtok [m.n.m.]"), this), 0, 0);
  levels->addWidget(edit(IDC_OUTFLOW), 0, 1);
  levels->addWidget(button(IDC_TAKE_OUTFLOW, "<"), 0, 2);
  levels->addWidget(edit(IDC_INTERPOLATED_OUTFLOW, true), 0, 3);
  levels->addWidget(new QLabel(QString::fromUtf8("vtok [m.n.m.]"), this), 1, 0);
  levels->addWidget(edit(IDC_INFLOW), 1, 1);
  levels->addWidget(button(IDC_TAKE_INFLOW, "<"), 1, 2);
  levels->addWidget(edit(IDC_INTERPOLATED_INFLOW, true), 1, 3);
  levels->addWidget(new QLabel(QString::fromUtf8("interpolace odtoku a vtoku při zachování\npůvod. spádu potrubí\n(pro E + F + G)"),
                               this),
                    2, 2, 1, 2);
  levels->addWidget(new QLabel(QString::fromUtf8("kóta stropu [m.n.m.]"), this), 3, 0);
  levels->addWidget(edit(IDC_ROOF_LEVEL), 3, 1);
  levels->addWidget(button(IDC_FILL_ROOF, "doplnit rozměry A, D pro zvolenou kótu stropu"), 3, 2, 1, 2);
  levels->addWidget(new QLabel(QString::fromUtf8("kóta dna [m.n.m.]"), this), 4, 0);
  levels->addWidget(edit(IDC_FLOOR_LEVEL), 4, 1);
  levels->addWidget(button(IDC_FILL_FLOOR, "doplnit rozměry B, C pro zvolenou kótu dna"), 4, 2, 1, 2);
  right->addLayout(levels);

  auto* lineBox = new QGroupBox(QString::fromUtf8("hloubku odtok, vtoku uvažovat k linii"), this);
  auto* lineRow = new QHBoxLayout(lineBox);
  m_lines = new QButtonGroup(this);
  const char* lines[3] = {"T", "HTU", "UT"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(lines[i], lineBox);
    // The group's id is the value kept in m_levelLine: 0 for "T", 1 for "HTU" and 2 for "UT".
    m_lines->addButton(r, i);
    lineRow->addWidget(r);
    RegisterControl(1300 + i, r);
  }
  right->addWidget(lineBox);

  // Spin buttons.
  auto* moveBox = new QGroupBox(QString::fromUtf8("posouvat"), this);
  auto* moveRow = new QHBoxLayout(moveBox);
  // One helper serves the five pairs of arrows; the id passed on to OnSpin tells the data which
  // part to move. A step of 1 reaches it as -1.
  const auto spin = [this](int id, QBoxLayout* row, const char* caption) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), this));
    auto* s = new SpinButtons(this);
    RegisterControl(id, s);
    row->addWidget(s);
    // The arrows' up-down control proposes a change of position of -1 for the upper arrow.
    connect(s, &SpinButtons::stepped, this, [this, id](int step) { m_data.OnSpin(id, -step); });
  };
  spin(IDC_NADRZ_SPIN_OUTFLOW, moveRow, "odtok");
  spin(IDC_NADRZ_SPIN_INFLOW, moveRow, "vtok");
  auto* correct = new QCheckBox(QString::fromUtf8("Korigovat také\nA, B (C, D)"), this);
  RegisterControl(IDC_CORRECT, correct);
  moveRow->addWidget(correct);
  right->addWidget(moveBox);
  auto* verticalBox = new QGroupBox(QString::fromUtf8("posouvat svisle"), this);
  auto* verticalRow = new QHBoxLayout(verticalBox);
  spin(IDC_NADRZ_SPIN_ROOF, verticalRow, "strop");
  spin(IDC_NADRZ_SPIN_FLOOR, verticalRow, "dno");
  spin(IDC_NADRZ_SPIN_TANK, verticalRow, "nádrž");
  auto* moveLevels = new QCheckBox(QString::fromUtf8("Posouvat také\nodtok a vtok"), this);
  RegisterControl(IDC_MOVE_LEVELS, moveLevels);
  verticalRow->addWidget(moveLevels);
  right->addWidget(verticalBox);

  // Level marks.
  auto* marks = new QGridLayout;
  for (int m = 0; m < 4; ++m) {
    marks->addWidget(new QLabel(QString::fromUtf8(kMarkCaptions[m]), this), m, 0);
    marks->addWidget(edit(kMarkEdits[m]), m, 1);
    auto* pick = button(kMarkButtons[m], "...");
    marks->addWidget(pick, m, 2);
    // `m` is captured by value, because the click comes long after the loop variable is gone.
    connect(pick, &QPushButton::clicked, this, [this, m] { m_data.OnPickMark(m); });
  }
  right->addLayout(marks);

  auto* templates = new QGroupBox(QString::fromUtf8("šablona"), this);
  auto* templateRow = new QHBoxLayout(templates);
  templateRow->addWidget(button(IDC_SAVE, "Uložit"));
  templateRow->addWidget(button(IDC_LOAD, "Načíst"));
  right->addWidget(templates);
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = button(IDC_OK, "OK");
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(button(IDC_CANCEL, "Zruš"));
  buttons->addWidget(button(IDC_APPLY, "Použít"));
  right->addLayout(buttons);
  right->addStretch(1);

  // The clicks go straight to the data without an UpdateData here; the handlers fetch the values
  // themselves through the host. With `this` as context, Qt drops the connections when the window
  // is destroyed.
  connect(Button(IDC_TAKE_OUTFLOW), &QPushButton::clicked, this, [this] { m_data.OnTakeInterpolatedOutflow(); });
  connect(Button(IDC_TAKE_INFLOW), &QPushButton::clicked, this, [this] { m_data.OnTakeInterpolatedInflow(); });
  connect(Button(IDC_FILL_ROOF), &QPushButton::clicked, this, [this] { m_data.OnFillRoofDimensions(); });
  connect(Button(IDC_FILL_FLOOR), &QPushButton::clicked, this, [this] { m_data.OnFillFloorDimensions(); });
  connect(Button(IDC_SAVE), &QPushButton::clicked, this, [this] { m_data.OnSaveTemplate(); });
  connect(Button(IDC_LOAD), &QPushButton::clicked, this, [this] { m_data.OnLoadTemplate(); });
  connect(Button(IDC_APPLY), &QPushButton::clicked, this, [this] { m_data.OnApply(); });
  connect(ok, &QPushButton::clicked, this, [this] { m_data.OnOK(); });
  connect(Button(IDC_CANCEL), &QPushButton::clicked, this, [this] { m_data.OnCancel(); });
  // The type list is 300 pixels wider while it is open.
  type->view()->setMinimumWidth(type->sizeHint().width() + 300);
}

// To be called after Build and before the window is shown or executed; on false the caller must do
// neither.
bool CNadrzDlgView::Open() {
  if (!m_data.OnInitDialog()) {
    // A damaged list: nothing was loaded, the dialog ends as cancelled at once.
    m_data.OnCancel();
    return false;
  }
  // The window is centred over the tank panel while that is open, otherwise over the owner of the
  // current edit.
  platform::Window* over = platform::IsWindow(theApp.m_pNadrzePanel) ? theApp.m_pNadrzePanel : theApp.m_editOwner;
  CentreOver(this, over);
  return true;
}

// Gives null when the id belongs to a control of another kind.
SpinButtons* CNadrzDlgView::Spin(int id) const { return qobject_cast<SpinButtons*>(Control(id)); }

bool CNadrzDlgView::UpdateData(bool save) {
  auto* type = qobject_cast<QComboBox*>(Control(IDC_TYPE));
  auto* entrance = qobject_cast<QComboBox*>(Control(IDC_ENTRANCE));
  auto* roof = qobject_cast<QCheckBox*>(Control(IDC_ROOF));
  auto* moveLevels = qobject_cast<QCheckBox*>(Control(IDC_MOVE_LEVELS));
  auto* correct = qobject_cast<QCheckBox*>(Control(IDC_CORRECT));
  // One table serves both directions, so a text field added here is both read and shown. The
  // dimensions, marks, combos, check boxes and radios are handled apart from it.
  struct Text {
    int id;
    std::string* value;
  } texts[] = {{IDC_OUTFLOW, &m_data.m_outflow},
               {IDC_INFLOW, &m_data.m_inflow},
               {IDC_ROOF_LEVEL, &m_data.m_roofLevel},
               {IDC_FLOOR_LEVEL, &m_data.m_floorLevel},
               {IDC_INTERPOLATED_OUTFLOW, &m_data.m_interpolatedOutflow},
               {IDC_INTERPOLATED_INFLOW, &m_data.m_interpolatedInflow},
               {IDC_DEPTH_AB, &m_data.m_depthAB},
               {IDC_DEPTH_CD, &m_data.m_depthCD},
               {IDC_LENGTH, &m_data.m_length},
               {IDC_VOLUME, &m_data.m_volume}};
  if (save) {
    // The marks are positions 0 to 8 (8: no mark); anything else is refused with a message, the
    // field takes the keys and the dialog's values stay as they were.
    std::array<int, 4> marks = m_data.m_marks;
    for (int m = 0; m < 4; ++m) {
      // The values go into the local copy: with 3 in the first field and 9 in the second, the 9 is
      // refused and the 3 is not stored either. The focus moves to the first field that fails, and
      // the false tells the caller that nothing was read.
      if (ExchangeRange(S(Edit(kMarkEdits[m])->text()), 0, 8, marks[static_cast<std::size_t>(m)])) continue;
      Edit(kMarkEdits[m])->setFocus();
      Edit(kMarkEdits[m])->selectAll();
      return false;
    }
    // From here on nothing can fail, so the values are taken over as a whole.
    m_data.m_marks = marks;
    for (const auto& t : texts) *t.value = S(Edit(t.id)->text());
    for (int d = 0; d < TankTemplate::kDimensionCount; ++d)
      m_data.m_dims[static_cast<std::size_t>(d)] = S(Edit(kDimensionEdits[d])->text());
    // The type may be -1, meaning none selected, and is kept so; the entrance line and the level
    // line fall back to 0 instead.
    m_data.m_type = type->currentIndex();
    m_data.m_entranceLine = std::max(0, entrance->currentIndex());
    m_data.m_roof = roof->isChecked() ? 1 : 0;
    m_data.m_moveLevelsToo = moveLevels->isChecked() ? 1 : 0;
    m_data.m_correctDimensions = correct->isChecked() ? 1 : 0;
    m_data.m_levelLine = std::max(0, m_lines->checkedId());
    return true;
  }
  for (const auto& t : texts) SetEditText(Edit(t.id), *t.value);
  for (int d = 0; d < TankTemplate::kDimensionCount; ++d)
    SetEditText(Edit(kDimensionEdits[d]), m_data.m_dims[static_cast<std::size_t>(d)]);
  for (int m = 0; m < 4; ++m) SetEditText(Edit(kMarkEdits[m]), std::to_string(m_data.m_marks[static_cast<std::size_t>(m)]));
  // A type outside the list leaves the combo empty and is then read back as -1.
  type->setCurrentIndex(m_data.m_type >= 0 && m_data.m_type < type->count() ? m_data.m_type : -1);
  // The 3 is the number of entrance lines and must follow kEntranceLineItems when that list
  // changes; a value outside the range shows the first item.
  entrance->setCurrentIndex(m_data.m_entranceLine >= 0 && m_data.m_entranceLine < 3 ? m_data.m_entranceLine : 0);
  roof->setChecked(m_data.m_roof != 0);
  moveLevels->setChecked(m_data.m_moveLevelsToo != 0);
  correct->setChecked(m_data.m_correctDimensions != 0);
  // For a value without a radio the group gives null, and the radio checked before stays checked.
  if (QAbstractButton* line = m_lines->button(m_data.m_levelLine)) line->setChecked(true);
  return true;
}

// A modeless window was created with new and may delete itself. The modal one lives on the stack
// of the function in InstallTankDialogWindows, so it must only end exec() through done() and never
// reach deleteLater.
void CNadrzDlgView::EndDialog(bool ok) {
  if (!m_data.IsModal()) {
    DestroyWindow();
    return;
  }
  done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void CNadrzDlgView::BringParentToTop() {
  // The parent's window is raised first and the dialog after it; the other way round the parent
  // could cover the dialog. Without a parent the dialog stands in for it.
  QWidget* over = parentWidget() ? parentWidget()->window() : this;
  over->raise();
  raise();
  activateWindow();
}

void CNadrzDlgView::BringToTop() {
  // Also brings the window back when it is minimised, which raise() alone does not do.
  showNormal();
  raise();
  activateWindow();
}

void CNadrzDlgView::DestroyWindow() {
  // A second request, for instance a cancel that arrives while the window is already closing, is
  // ignored.
  if (m_going) return;
  m_going = true;
  hide();
  // The request may come from a click on one of the window's own buttons, so the object has to
  // live until control is back in the event loop; hiding it makes it vanish at once.
  deleteLater();
}

// Qt calls this for Esc and for the title bar's close button. Handing it to OnCancel gives both
// the same path as the cancel button; the base class's reject is not called, so the data decides
// how the window ends.
void CNadrzDlgView::reject() {
  if (!m_going) m_data.OnCancel();
}

void InstallTankDialogWindows() {
  // Runs the dialog over data that the caller owns. When Open fails, the result is the same as
  // after a cancel and exec() is not entered.
  ModalRunner<CNadrzDlg>::run = [](CNadrzDlg& data) {
    CNadrzDlgView dlg(data, WidgetOf(theApp.m_pMainFrame));
    if (!dlg.Open()) return false;
    return dlg.exec() == QDialog::Accepted;
  };
  InstallTankDialogCell();
  CTrasaForm::SetPointDialogCreator(KIND_TANK, [] {
    // The modeless window opens itself in its constructor, so creating it is enough. It is not
    // held by a smart pointer here, because DestroyWindow has it deleted when it closes.
    return static_cast<platform::Window*>(new CNadrzDlgView(WidgetOf(theApp.m_pMainFrame)));
  });
  InstallElevationMarkPickerWindow();
}
