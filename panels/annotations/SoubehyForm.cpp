/*
 * Lists the parallel runs of a sewer and links each row to a dialog that is installed from
 * elsewhere as a callback. The constructor hands the base panel its traits, the record list and
 * the columns. The base calls BuildNewRecord to check and fill a record from the inputs. Flags are
 * stored as 'X' or 0.
 */
#include "panels/annotations/SoubehyForm.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_SOUBEH;

// The callback lives in a function-local static, so it exists at its first use, whichever module
// installs it and however early.
std::function<void(int)>& RunDialog() {
  static std::function<void(int)> open;
  return open;
}

AnnotationPanelTraits RunTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_SOUBEHY;
  t.placement = &WindowState::m_placeSoubehy;
  t.catalogue = "soubehy.txt";
  t.catalogueCombo = IDC_SOUBEHY_NAME;
  t.add = ADD_AT_END;
  t.emptyKeyMessage = "Není zadaný název souběhu";
  t.keyControl = IDC_SOUBEHY_NAME;
  return t;
}

AnnotationColumn<R> DialogColumn() {
  AnnotationColumn<R> c{CELL_ACTION, [](const R&) { return std::string("[...]"); }, {}};
  c.action = [](int row) {
    if (!RunDialog()) return;
    // Set before the call, because the dialog may read the run from the edit row.
    theApp.m_editRow = row;
    RunDialog()(row);
  };
  return c;
}

}  // namespace

void InstallParallelRunDialog(std::function<void(int run)> open) { RunDialog() = std::move(open); }

bool HasParallelRunDialog() { return static_cast<bool>(RunDialog()); }

CSoubehyForm::CSoubehyForm()
    : CAnnotationListPanel(RunTraits(), &SKLADBA_STOKY_SCHEMA::parallels, nullptr,
                           {Text(&R::name, CELL_EDIT), DialogColumn(), Flag(&R::show), Flag(&R::tableMark),
                            Delete<R>()}) {}

bool CSoubehyForm::BuildNewRecord(R& record) {
  if (m_name.empty()) {
    platform::MessageBox(m_traits.emptyKeyMessage);
    return false;
  }
  platform::SetFixedText(record.name, m_name);
  record.tableMark = m_flag ? u'X' : 0;
  record.show = m_show ? u'X' : 0;
  return true;
}

void CSoubehyForm::ClearInputs() {
  m_name.clear();
  m_flag = false;
  // Back to the default, so the next run is drawn unless switched off.
  m_show = true;
}

void CSoubehyForm::OnSetShowForAll() {
  SetForAll([this](R& r) { r.show = m_show ? u'X' : 0; });
}

void CSoubehyForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}
