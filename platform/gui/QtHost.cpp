#include "platform/gui/QtHost.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>

namespace platform {

QtHost::QtHost() : settings_(QSettings::IniFormat, QSettings::UserScope, "Morvek", "zelvar") {}

int QtHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(QApplication::activeWindow());
  // Above the top-most panels, whose frames would hide it otherwise.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setText(Q(text));
  box.setWindowTitle(caption.empty() ? QStringLiteral("zelvar") : Q(caption));
  // Wide enough for its caption beside the title bar's icon and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 5 * bar;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  switch (flags & MB_ICON_MASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice { QMessageBox::StandardButton button; int id; const char* caption; };
  std::vector<Choice> choices;
  switch (flags & MB_BUTTONS_MASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK, "OK"}, {QMessageBox::Cancel, IDCANCEL, "Storno"}}; break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES, "Ano"}, {QMessageBox::No, IDNO, "Ne"}, {QMessageBox::Cancel, IDCANCEL, "Storno"}};
      break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES, "Ano"}, {QMessageBox::No, IDNO, "Ne"}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY, "Opakovat"}, {QMessageBox::Cancel, IDCANCEL, "Storno"}}; break;
    default: choices = {{QMessageBox::Ok, IDOK, "OK"}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (const auto& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  for (const auto& c : choices) box.button(c.button)->setText(QString::fromUtf8(c.caption));
  const std::size_t def = (flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
  box.setDefaultButton(choices[def].button);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& c : choices)
    if (c.button == pressed) return c.id;
  return choices.size() > 1 ? IDCANCEL : IDOK;
}

QString QtHost::QtFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i].section(" (", 0, 0), patterns);
  }
  return out.join(";;");
}

namespace {
QString WithExtension(QString path, const std::string& ext) {
  if (!path.isEmpty() && !ext.empty() && QFileInfo(path).suffix().isEmpty()) path += "." + Q(ext);
  return path;
}
}  // namespace

std::optional<std::string> QtHost::FileDialog(const FileDialogRequest& r) {
  QFileDialog::Options options;
  if (!r.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  const QString path = r.open
      ? QFileDialog::getOpenFileName(QApplication::activeWindow(), Q(r.title), Q(r.initialPath), QtFilter(r.filter), nullptr, options)
      : QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(r.title), Q(r.initialPath), QtFilter(r.filter), nullptr, options);
  if (path.isEmpty()) return std::nullopt;
  return S(r.open ? path : WithExtension(path, r.defaultExtension));
}

std::optional<std::string> QtHost::FileDialogWithField(const FileDialogRequest& r, const FileDialogField& field,
                                                       std::string& text) {
  // Qt's own dialog, which takes widgets of the program: the frame goes under its list of files.
  QFileDialog dialog(QApplication::activeWindow(), Q(r.title), Q(r.initialPath), QtFilter(r.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!r.defaultExtension.empty()) dialog.setDefaultSuffix(Q(r.defaultExtension));
  auto* frame = new QGroupBox(Q(field.frame), &dialog);
  auto* row = new QHBoxLayout(frame);
  auto* edit = new QLineEdit(Q(text), frame);
  edit->setObjectName(QStringLiteral("fileDialogField"));
  row->addWidget(new QLabel(Q(field.label), frame));
  row->addWidget(edit, 1);
  row->addWidget(new QLabel(Q(field.unit), frame));
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(frame, grid->rowCount(), 0, 1, grid->columnCount());
  else if (dialog.layout())
    dialog.layout()->addWidget(frame);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  text = S(edit->text());
  return S(dialog.selectedFiles().front());
}

std::vector<std::string> QtHost::FileDialogMulti(const FileDialogRequest& r) {
  std::vector<std::string> out;
  for (const auto& p : QFileDialog::getOpenFileNames(QApplication::activeWindow(), Q(r.title), Q(r.initialPath), QtFilter(r.filter)))
    out.push_back(S(p));
  return out;
}

std::optional<std::string> QtHost::BrowseFolder(const std::string& title, const std::string& initial) {
  const QString dir = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), Q(initial));
  if (dir.isEmpty()) return std::nullopt;
  return S(dir);
}

std::optional<std::string> QtHost::ChooseFontFace(const std::string& current) {
  QStringList faces;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family)) faces << family;
  bool ok = false;
  const QString face = QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("Písmo"),
                                             QStringLiteral("Písmo:"), faces,
                                             std::max(0, static_cast<int>(faces.indexOf(Q(current).section('.', 0, 0)))),
                                             false, &ok);
  if (!ok || face.isEmpty()) return std::nullopt;
  return S(face);
}

std::string QtHost::DocumentsFolder() {
  return S(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::optional<std::string> QtHost::ReadSetting(const std::string& key) {
  const QVariant v = settings_.value(Q(key));
  if (!v.isValid()) return std::nullopt;
  // The INI reader splits a value written without quotes at its commas (an address such as
  // "http://server/zelvar,2" comes as a list); the setting is the text as written.
  if (v.typeId() == QMetaType::QStringList) return S(v.toStringList().join(','));
  return S(v.toString());
}

void QtHost::WriteSetting(const std::string& key, const std::string& value) {
  settings_.setValue(Q(key), Q(value));
  settings_.sync();
}

}  // namespace platform
