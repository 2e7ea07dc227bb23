/*
 * Lays out a light copy of the live sewers, then carries the removals, positions and messages back
 * to the application object.
 */
#include "scheme/SchemeModel.h"

#include <utility>

#include "app/ZelvarApp.h"
#include "platform/Host.h"

void ApplySchemeLayout(SchemeTree&& laidOut, const SchemeLayoutReport& report) {
  // Removals go first and in report order: each index already allows for the earlier removals, and
  // the write needs equal structures.
  for (int index : report.removed) theApp.DeleteSewerSelectParent(index);
  WriteSchemeLayout(std::move(laidOut), theApp.m_sewers);
}

void ShowSchemeMessages(const std::vector<SchemeMessage>& messages) {
  for (const SchemeMessage& m : messages) {
    const unsigned flags = platform::MB_OK | (m.caption.empty() ? 0u : unsigned{platform::MB_ICONWARNING});
    if (m.hidePanels) theApp.WithPanelsHidden([&] { return platform::MessageBox(m.text, m.caption, flags); });
    else platform::MessageBox(m.text, m.caption, flags);
  }
}

void CZelvarApp::LayoutScheme() {
  if (m_schemeLayoutRunning) return;
  const SchemeSettings settings = SchemeSettings::FromProgram(m_programParams);
  SchemeSpacing(settings, m_schemeSpacing);
  SchemeTree tree = TakeSchemeTreeForLayout(m_sewers);
  SchemeLayoutReport report;
  LayoutSchemeTree(tree, settings, report);
  ApplySchemeLayout(std::move(tree), report);
  // A message box keeps handling events, so a nested layout request could arrive; the flag turns
  // it away.
  m_schemeLayoutRunning = true;
  ShowSchemeMessages(report.messages);
  m_schemeLayoutRunning = false;
}
