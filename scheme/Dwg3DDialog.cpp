/*
 * Keeps the sewer ticks in step with the network's records: opening builds rows from them, the
 * buttons change only the dialog's members, and OK and Cancel both write the ticks back through
 * one routine.
 */
#include "scheme/Dwg3DDialog.h"

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "profile/DwgLibrary.h"

namespace {

// A number typed with a decimal comma or point; anything else is 0.
double NumberOf(const std::string& text) { return platform::AtoF(platform::CommaToPoint(text)); }

}  // namespace

CDwg3D::CDwg3D(std::vector<int>* sewers) : m_sewers(sewers) {}

void CDwg3D::OnInitDialog() {
  m_items.clear();
  theApp.BuildSewerList(
      [&](const std::string& name, int sewer) {
        // Only a stored 1 unticks the row; any other value shows as ticked.
        m_items.push_back({name, sewer, theApp.m_sewers[static_cast<std::size_t>(sewer)].exclude3d != 1});
      },
      true);
}

void CDwg3D::OnBrowse() {
  if (const auto chosen = AskDwgTarget(m_path)) m_path = *chosen;
}

void CDwg3D::OnCheckAll() {
  for (auto& item : m_items) item.checked = true;
}

void CDwg3D::OnUncheckAll() {
  for (auto& item : m_items) item.checked = false;
}

void CDwg3D::OnShiftToZero() {
  m_dx = platform::StrFormat("%.3f", -NumberOf(m_x));
  m_dy = platform::StrFormat("%.3f", -NumberOf(m_y));
  m_dz = platform::StrFormat("%.3f", -NumberOf(m_z));
}

void CDwg3D::OnOK() {
  StoreSewerList(true);
  // The search is case-sensitive and anywhere in the path, as the program always did.
  if (m_path.find(".dwg") == std::string::npos) m_path += ".dwg";
}

void CDwg3D::OnCancel() { StoreSewerList(false); }

void CDwg3D::StoreSewerList(bool fill) {
  if (m_sewers) m_sewers->clear();
  for (const Item& item : m_items) {
    // A row whose index no longer fits the network is skipped.
    if (item.sewer < 0 || static_cast<std::size_t>(item.sewer) >= theApp.m_sewers.size()) continue;
    auto& sewer = theApp.m_sewers[static_cast<std::size_t>(item.sewer)];
    // On Cancel the caller's list stays empty, while the tick is still stored below.
    if (item.checked && fill && m_sewers) m_sewers->push_back(item.sewer);
    sewer.exclude3d = item.checked ? 0 : 1;
  }
  if (theApp.m_pDocument) theApp.m_pDocument->SetModifiedFlag();
}
