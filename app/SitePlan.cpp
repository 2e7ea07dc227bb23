/*
 * Gets an angle or a point from the site-plan program. A request first finds that program's window
 * or starts the program, then posts the question to the window. The answer comes back later
 * through a named shared block, and the On...Ready handlers read it, judge it with
 * SitePlanBlockText and pass it on by message to the window that asked. The requester must
 * therefore be stored before an answer arrives, and the text or fields must be stored before the
 * receiver is told.
 */
#include "app/SitePlan.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

std::optional<std::string> SitePlanBlockText(const platform::SharedBlockRead& read, const std::string& name,
                                             std::string& message) {
  using platform::SharedBlockStatus;
  // Sets the message and yields nullopt in one step, so each refusing case can return straight
  // through it.
  const auto refuse = [&](const char* why) {
    message = platform::StrFormat("Sdílený blok %s programu Darsen 8 %s.\nHodnota nebyla převzata.", name.c_str(), why);
    return std::nullopt;
  };
  switch (read.status) {
    case SharedBlockStatus::Read: break;
    case SharedBlockStatus::CannotOpen:
      message = platform::StrFormat("Could not open file mapping object (%d).\n", read.error);
      return std::nullopt;
    case SharedBlockStatus::CannotRead:
      message = platform::StrFormat("Could not map view of file (%d).\n", read.error);
      return std::nullopt;
    case SharedBlockStatus::NotAMemoryObject: return refuse("není sdílená paměť");
    case SharedBlockStatus::NotOwned: return refuse("nepatří přihlášenému uživateli");
    case SharedBlockStatus::WritableByOthers: return refuse("mohou měnit i jiní uživatelé");
    case SharedBlockStatus::TooShort: return refuse("je kratší než 256 bajtů");
  }
  // The length is checked here too, whatever the status said, so the cut to 256 below always gives
  // a full block.
  if (read.bytes.size() < kSitePlanBlockSize) return refuse("je kratší než 256 bajtů");
  const std::string bytes = read.bytes.substr(0, kSitePlanBlockSize);
  const std::size_t zero = bytes.find('\0');
  if (zero == std::string::npos) return refuse("neobsahuje ukončený text");
  // Bytes after the first zero are ignored. A block that starts with a zero gives an empty text,
  // which is still an answer and differs from nullopt.
  return platform::Cp1250ToUtf8(bytes.substr(0, zero));
}

std::vector<std::string> SplitSitePlanPoint(const std::string& text) {
  std::vector<std::string> fields(100);
  std::size_t start = 0;
  // For "1;2;3;" the fields become "1", "2" and "3". The start then equals the length, where
  // substr still gives an empty string, and the loop ends. Text beyond the hundredth field is
  // dropped.
  for (std::size_t n = 0; n < fields.size(); ++n) {
    const std::size_t semi = text.find(';', start);
    if (semi == std::string::npos) {
      fields[n] = text.substr(start);
      break;
    }
    fields[n] = text.substr(start, semi - start);
    start = semi + 1;
  }
  return fields;
}

// ---------------------------------------------------------------- the application's part

void CZelvarApp::GetSitePlanProgramPath() {
  const std::string folder = platform::host().ReadSetting("Darsen_8/Cesta").value_or("");
  m_sitePlanExe = platform::StrFormat("%s/%s", folder.c_str(), "Darsen_8_64");
}

// A running program is used as it is. Otherwise the path is read from the settings anew at each
// start, so a changed folder takes effect without a restart. Returns nullptr only after the user
// has seen a message.
platform::Window* CZelvarApp::StartSitePlanProgram() {
  if (m_findSitePlanWindow)
    if (platform::Window* running = m_findSitePlanWindow()) return running;
  GetSitePlanProgramPath();
  const char* failure = "Program Darsen 8 nenastartoval.";
  if (m_startSitePlanProcess && m_startSitePlanProcess(m_sitePlanExe, m_programFolder)) {
    // A program just started may not have its title yet: its window is looked for by class.
    const auto& look = m_findStartedSitePlanWindow ? m_findStartedSitePlanWindow : m_findSitePlanWindow;
    // Ten looks with 200 ms after each give the new program about two seconds to show its window.
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (look)
        if (platform::Window* started = look()) return started;
      if (m_sitePlanWait) m_sitePlanWait(200);
      else std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    failure = "Program Darsen 8 se nespustil.";
  }
  ShowAllPanels(false);
  platform::MessageBox(failure);
  ShowAllPanels(true);
  return nullptr;
}

bool CZelvarApp::AskSitePlanAngle(platform::Window* requester) {
  platform::Window* sitePlan = StartSitePlanProgram();
  if (!sitePlan) return false;
  // Stored before the question is sent, so that even an immediate answer finds its receiver.
  m_angleRequester = requester;
  platform::SendMessage(sitePlan, UWM_SITEPLAN_GET_ANGLE, 0, 80);
  return true;
}

std::optional<std::string> CZelvarApp::ReadSitePlanBlock(const std::string& name) {
  const platform::SharedBlockRead read = m_readSitePlanBlock ? m_readSitePlanBlock(name) : platform::SharedBlockRead{};
  std::string message;
  std::optional<std::string> text = SitePlanBlockText(read, name, message);
  if (!text) platform::MessageBox(message);
  return text;
}

void CZelvarApp::OnSitePlanAngleReady() {
  // A refused block leaves the angle where it was: the receiver hears nothing.
  const std::optional<std::string> text = ReadSitePlanBlock("PrenosUhlu");
  if (!text) return;
  m_editText = *text;
  platform::SendMessage(m_angleRequester, UWM_SITEPLAN_ANGLE_READY);
}

void CZelvarApp::OnSitePlanPointReady() {
  // A refused block reaches the receiver as an answer without fields: it gives back what it
  // set aside for the request and changes nothing.
  const std::optional<std::string> text = ReadSitePlanBlock("PrenosBodu");
  // The receiver can tell the cases apart by size: 100 fields for a point, none for a refused
  // block.
  if (text) EapStrArray = SplitSitePlanPoint(*text);
  else EapStrArray.clear();
  platform::SendMessage(m_pointRequester, UWM_SITEPLAN_POINT_READY);
}
