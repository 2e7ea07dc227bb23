// The program's run: start-up, the event loop, the exit. main() does no more than install the
// Qt host and call these; the tests run the same start-up offscreen.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class ProfileStatusPane;
class SitePlanConnection;
class CZelvarDoc;
namespace platform { class HttpClient; }

class CZelvarProgram {
 public:
  CZelvarProgram();
  ~CZelvarProgram();
  CZelvarProgram(const CZelvarProgram&) = delete;
  CZelvarProgram& operator=(const CZelvarProgram&) = delete;

  // The steps without windows (configuration, layers, legend, drawing library, working folder,
  // "/upd"), the document, the main window shown, the panels registered. False: the program
  // ends here ("/upd", or a file of the command line that cannot be opened).
  bool Start(const std::vector<std::string>& arguments);
  // The event loop, until the main window has closed.
  int Run();
  // The application's exit (panels destroyed, "okna.cfg" written), then the windows go.
  void Exit();

  CMainFrame* MainFrame() const { return m_frame.get(); }
  CZelvarDoc* Document() const { return m_document.get(); }

 private:
  std::unique_ptr<CZelvarDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<ProfileStatusPane> m_statusPane;
  std::unique_ptr<platform::HttpClient> m_http;
  std::unique_ptr<SitePlanConnection> m_sitePlan;
  bool m_exited = false;
};

// Qt's own texts (the standard buttons, the file dialogs) in Czech, from the translations Qt
// installs (Debian's qt6-translations-l10n); the translator, owned by the application, or null
// when the translations are not installed (Qt then speaks English).
class QTranslator;
QTranslator* InstallQtTranslations();

// The screen as the window placement sees it, from Qt's screens.
struct ScreenGeometry;
ScreenGeometry QtScreenGeometry();
