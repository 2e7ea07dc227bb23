// The interpolation report in the running program: opened from its ribbon toggle it shows the
// selected sewer's rows as fixed-width text, follows a change of the model, and "Ulož TXT" writes
// the text that iconv reads back as shown.
#include <QPlainTextEdit>

#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/InterpolaceFormView.h"
#include "support/Readers.h"

namespace {

class InterpolationReportWindow : public annotation_window::AnnotationWindowTest {};

TEST_F(InterpolationReportWindow, ShownFollowedAndSaved) {
  // The report has no list and no timers: it is ready once its toggle opened it.
  Press(ID_CHECK_INTERPOLACE);
  auto* report = dynamic_cast<CInterpolaceFormView*>(theApp.m_pInterpolacePanel);
  ASSERT_NE(report, nullptr);
  report->window()->resize(980, 420);
  testing_support::Activate(report->window());
  EXPECT_EQ(report->window()->windowTitle(), "Interpolace (stoka Hlavní)");
  // The manholes A1, A2, A3; the route points at 0 and 80 give way to A1 and A3. Every line of
  // the text ends with its line break.
  const QStringList lines = report->Text()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 3 + 3 + 1);
  EXPECT_EQ(lines.back(), "");
  EXPECT_TRUE(lines[3].startsWith("A1")) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].startsWith("A2        ")) << lines[4].toStdString();
  EXPECT_TRUE(lines[4].contains("     50.00")) << lines[4].toStdString();

  // A route point added in the model: the report follows the refresh.
  Sewer().route->insert(Sewer().route->begin() + 1, fixtures::RoutePoint(30, 253.5));
  CZelvarDoc::ModelChanged(nullptr);
  EXPECT_EQ(report->Text()->toPlainText().split('\n').size(), 3 + 4 + 1);

  const std::string path = docs / "interpolace.txt";
  host.files.push_back(path);
  Click(report->SaveTxtButton());
  int status = -1;
  const std::string read = testing_support::Capture("iconv -f UTF-16 -t UTF-8 '" + path + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(QString::fromStdString(read).replace("\r\n", "\n"), report->Text()->toPlainText());
  report->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/interpolation-report.png"));
}

}  // namespace
