#include <QApplication>

#include "app/gui/Program.h"
#include "platform/gui/QtHost.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("zelvar");
  QApplication::setOrganizationName("Morvek");
  InstallQtTranslations();
  platform::QtHost host;
  platform::SetHost(&host);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  CZelvarProgram program;
  if (!program.Start(arguments)) return 0;
  const int result = program.Run();
  program.Exit();
  return result;
}
