/*
 * Connects the application's site-plan hooks to the X11 link and passes arriving answers to the
 * main window. Events are handled when the socket becomes readable and, while a request waits,
 * also by a timer.
 */
#include "exchange/gui/SitePlanConnection.h"

#include <QSocketNotifier>
#include <QTimer>

#include "app/Messages.h"
#include "app/SitePlan.h"
#include "app/ZelvarApp.h"
#include "platform/Process.h"
#include "platform/SharedBlock.h"

SitePlanConnection::SitePlanConnection() {
  m_link = platform::X11SitePlanLink::Connect(
      {UWM_SITEPLAN_GET_ANGLE, UWM_SITEPLAN_ANGLE_READY, UWM_SITEPLAN_GET_POINT, UWM_SITEPLAN_POINT_READY});
  platform::X11SitePlanLink* link = m_link.get();
  // The hooks hold a bare pointer to the link, so they must not be called once this object is
  // gone.
  theApp.m_findSitePlanWindow = [link]() -> platform::Window* { return link ? link->FindSitePlanWindow(true) : nullptr; };
  theApp.m_findStartedSitePlanWindow = [link]() -> platform::Window* {
    return link ? link->FindSitePlanWindow(false) : nullptr;
  };
  // With no display there is nothing to show the site-plan program on: it is not started.
  theApp.m_startSitePlanProcess = [link](const std::string& exe, const std::string& folder) {
    return link && platform::StartDetached(exe, folder);
  };
  theApp.m_readSitePlanBlock = [](const std::string& name) { return platform::ReadSharedBlock(name, kSitePlanBlockSize); };
  // Without a link the hooks stay installed and report null or false, so callers need no separate
  // check.
  if (!link) return;
  m_notifier = new QSocketNotifier(link->ConnectionFd(), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] { ProcessEvents(); });
  m_waiting = new QTimer(this);
  m_waiting->setInterval(50);
  connect(m_waiting, &QTimer::timeout, this, [this] { ProcessEvents(); });
  link->SetRequestSent([this] { m_waiting->start(); });
}

SitePlanConnection::~SitePlanConnection() {
  // The destructor body runs before m_link is destroyed, so no hook is left pointing at a dead
  // link.
  theApp.m_findSitePlanWindow = nullptr;
  theApp.m_findStartedSitePlanWindow = nullptr;
  theApp.m_startSitePlanProcess = nullptr;
  theApp.m_readSitePlanBlock = nullptr;
}

void SitePlanConnection::ProcessEvents() {
  if (!m_link) return;
  m_link->ProcessEvents([](std::uint32_t message) { platform::SendMessage(theApp.m_pMainFrame, message); });
  // Polling ends once no answer is awaited; the next request starts it again.
  if (m_waiting && !m_link->Waiting()) m_waiting->stop();
  // A connection that broke is given up: the display is gone.
  if (m_link->ConnectionFd() < 0 && m_notifier) m_notifier->setEnabled(false);
}
