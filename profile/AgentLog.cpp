/*
 * Keeps the log text in step with its window's edit control and registers the dialog as the
 * application's current log. Each change reads the control back into m_text, alters it there and
 * writes the whole text out again, so the control leads while a host is set and m_text stands
 * alone without one. Closing and destroying all end in OnDestroy.
 */
#include "profile/AgentLog.h"

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "platform/Text.h"

namespace {

// The length of the line the repetition guard compares, in characters.
constexpr std::size_t kGuardLineLength = 160;

}  // namespace

CAgentDlg::~CAgentDlg() {
  if (theApp.m_pAgentDlg == this) theApp.m_pAgentDlg = nullptr;
}

std::string CAgentDlg::Header() {
  return "V síti došlo k úpravě těchto dat:\r\n" + std::string(25, '_') + "\r\n\r\n";
}

void CAgentDlg::OnInitDialog() {
  theApp.m_pAgentDlg = this;
  m_initialised = true;
  m_text = Header();
  if (!m_host) return;
  m_host->SetEditText(m_text);
  StartPlacing();
}

void CAgentDlg::OnTimer(int id) { PlaceOnTimer(id, theApp.m_windowState.m_rectAgent); }

void CAgentDlg::OnAppendLog(const std::string& text) {
  // When the control cannot be read, the new text is dropped rather than written over what the
  // user sees.
  if (m_host && !m_host->GetEditText(m_text)) return;
  if (m_text.size() + text.size() > kMaxLength) m_text = Header();
  m_text += text;
  if (m_host) m_host->SetEditText(m_text);
}

void CAgentDlg::OnClearLog() {
  if (m_host && !m_host->GetEditText(m_text)) return;
  m_text = Header();
  if (m_host) m_host->SetEditText(m_text);
}

std::string CAgentDlg::LastCompleteLine() {
  std::string text = m_text;
  if (m_host) m_host->GetEditText(text);
  // The text up to its last line break; the line before that break.
  const std::size_t end = text.rfind('\n');
  if (end == std::string::npos) return {};
  std::size_t stop = end;
  if (stop > 0 && text[stop - 1] == '\r') --stop;
  // For "a\r\nbc\r\n", end is 6, stop 5 and previous 2, so the line is "bc". A stop of 0 has
  // nothing before it to search.
  const std::size_t previous = stop == 0 ? std::string::npos : text.rfind('\n', stop - 1);
  const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
  // Cut in UTF-16 units, since a cut by bytes could split a multi-byte UTF-8 character.
  std::u16string line = platform::Utf8ToUtf16(std::string_view(text).substr(start, stop - start));
  if (line.size() > kGuardLineLength) line.resize(kGuardLineLength);
  return platform::Utf16ToUtf8(line);
}

std::intptr_t CAgentDlg::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case UWM_AGENT_APPEND:
      if (wParam) OnAppendLog(*reinterpret_cast<const std::string*>(wParam));
      return 0;
    case UWM_AGENT_CLEAR:
      OnClearLog();
      return 0;
    case WM_COMMAND:
      if (wParam == kAgentClearHistoryCommand) OnClearLog();
      return 0;
    default:
      // The panels' refresh and everything else: nothing to do.
      return 0;
  }
}

void CAgentDlg::OnClose() { OnDestroy(); }

void CAgentDlg::OnDestroy() {
  // OnClose and DestroyWindow both lead here; the flag makes a second call harmless.
  if (m_destroyed) return;
  m_destroyed = true;
  StoreRect(theApp.m_windowState.m_rectAgent);
  if (theApp.m_pAgentDlg == this) theApp.m_pAgentDlg = nullptr;
  if (m_host) m_host->DestroyWindowNow();
}

void CAgentDlg::DestroyWindow() { OnDestroy(); }
