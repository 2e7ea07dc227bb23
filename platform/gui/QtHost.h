// The program's host: Qt message boxes and file dialogs, QSettings in place of the registry.
#pragma once

#include <QSettings>
#include <QString>

#include "platform/Host.h"

class QWidget;

namespace platform {

class QtHost final : public Host {
 public:
  QtHost();
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> FileDialogWithField(const FileDialogRequest& request, const FileDialogField& field,
                                                 std::string& text) override;
  std::vector<std::string> FileDialogMulti(const FileDialogRequest& request) override;
  std::optional<std::string> BrowseFolder(const std::string& title, const std::string& initial) override;
  std::optional<std::string> ChooseFontFace(const std::string& current) override;
  std::string DocumentsFolder() override;
  std::optional<std::string> ReadSetting(const std::string& key) override;
  void WriteSetting(const std::string& key, const std::string& value) override;

  // Filters "Popis (*.a)|*.a|..||" as Qt name filters "Popis (*.a);;...".
  static QString QtFilter(const std::string& filter);

 private:
  QSettings settings_;
};

inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string S(const QString& text) { return text.toStdString(); }

}  // namespace platform
