/*
 * Builds the input row of the horizontal dimensions panel and copies its contents to and from the
 * form, and builds the modal window in which a dimension's position is typed or stepped. The
 * buttons call straight into the form, which holds the logic; ExchangePanelControls is the one
 * place here where widgets and form fields meet. The position window works on a dialog object it
 * does not own and is opened through the runner set at the end.
 */
#include "panels/annotations/gui/VodorovneKotyFormView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

const CAnnotationPanelView::Columns kColumns = {
    {"staničení\nod\n[m]", 78}, {"staničení\ndo\n[m]", 78}, {"svislá\npoloha\nkóty [mm]", 78}, {"popis", 220},
    {"písmo\nnízké nebo\nvysoké", 70}, {"popis\ndo\ntabulky", 60}, {"přidat\nvyjmout", 70}, {"oko\n<O>", 44},
};

}  // namespace

CVodorovneKotyFormView::CVodorovneKotyFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_KOTY_V, &theApp.m_windowState.m_placeVodorovneKoty.rect, kColumns, parent) {
  // The base class is constructed before m_form, so the form can be handed over only here in the
  // body, once it exists.
  Attach(m_form);
  setObjectName("CVodorovneKotyForm");
  AddEdit(IDC_VODOROVNE_FROM, 0, VODOROVNE_COL_FROM);
  AddEdit(IDC_VODOROVNE_TO, 0, VODOROVNE_COL_TO);
  AddEdit(IDC_VODOROVNE_POSITION, 0, VODOROVNE_COL_POSITION);
  AddCombo(IDC_VODOROVNE_TEXT, true, 0, VODOROVNE_COL_TEXT);
  ::SetComboItems(AddCombo(IDC_VODOROVNE_SIZE, false, 0, VODOROVNE_COL_SIZE), {"N", "V"});
  AddFlagButton(IDC_VODOROVNE_FLAG, 0, VODOROVNE_COL_FLAG);
  AddButton(IDC_VODOROVNE_ADD, "přidat", 0, VODOROVNE_COL_DELETE, [this] { m_form.OnAdd(); });
  AddCatalogueButton(IDC_VODOROVNE_TXT, 1, VODOROVNE_COL_TEXT);
  AddButton(IDC_VODOROVNE_SIZE_ALL, "pro vše", 1, VODOROVNE_COL_SIZE, [this] { m_form.OnSetSizeForAll(); });
  AddButton(IDC_VODOROVNE_FLAG_ALL, "pro vše", 1, VODOROVNE_COL_FLAG, [this] { m_form.OnSetFlagForAll(); });
  FinishPanelLayout(IDC_VODOROVNE_EYE, IDC_VODOROVNE_EYE_HELP);
}

// This runs while m_form and this class's ExchangePanelControls still exist; in the base
// destructor both would already be gone.
CVodorovneKotyFormView::~CVodorovneKotyFormView() { OnDestroy(); }

// With save set the widgets are read into the form, otherwise the form is written to the widgets.
// Numbers travel as typed text and nothing is checked here, hence the constant true.
bool CVodorovneKotyFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_from = platform::S(Edit(IDC_VODOROVNE_FROM)->text());
    m_form.m_to = platform::S(Edit(IDC_VODOROVNE_TO)->text());
    m_form.m_position = platform::S(Edit(IDC_VODOROVNE_POSITION)->text());
    m_form.m_text = platform::S(Combo(IDC_VODOROVNE_TEXT)->currentText());
    m_form.m_size = platform::S(Combo(IDC_VODOROVNE_SIZE)->currentText());
    m_form.m_flag = Flag(IDC_VODOROVNE_FLAG);
  } else {
    SetEditText(Edit(IDC_VODOROVNE_FROM), m_form.m_from);
    SetEditText(Edit(IDC_VODOROVNE_TO), m_form.m_to);
    SetEditText(Edit(IDC_VODOROVNE_POSITION), m_form.m_position);
    Combo(IDC_VODOROVNE_TEXT)->setEditText(platform::Q(m_form.m_text));
    // This combo is not editable, so a text other than its items "N" and "V" leaves the current
    // choice as it is; the editable one above takes any text.
    Combo(IDC_VODOROVNE_SIZE)->setCurrentText(platform::Q(m_form.m_size));
    SetFlag(IDC_VODOROVNE_FLAG, m_form.m_flag);
  }
  return true;
}

CVodorovneKotyDlgWnd::CVodorovneKotyDlgWnd(CVodorovneKotyDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Poloha kóty"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* row = new QHBoxLayout(this);
  m_edit = new QLineEdit(platform::Q(m_data.m_position), this);
  row->addWidget(m_edit);
  for (int up = 0; up < 2; ++up) {
    auto* b = new QToolButton(this);
    b->setArrowType(up == 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setAutoRepeat(true);
    row->addWidget(b);
    // A held arrow repeats the click. Each click first takes over what stands in the edit, so the
    // step starts from a number typed by hand and not from the last stepped one.
    connect(b, &QToolButton::clicked, this, [this, up] {
      m_data.m_position = platform::S(m_edit->text());
      m_data.OnStep(up == 0 ? 1 : -1);
      m_edit->setText(platform::Q(m_data.m_position));
    });
    m_steps[up] = b;
  }
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Storno", this);
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  CentreOver(this, m_data.m_owner);
}

void InstallHorizontalDimensionDialogWindow() {
  // The window lives on the stack for the length of exec and holds the data by reference; only OK
  // yields true.
  ModalRunner<CVodorovneKotyDlg>::run = [](CVodorovneKotyDlg& data) {
    CVodorovneKotyDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  InstallHorizontalDimensionCells();
}
