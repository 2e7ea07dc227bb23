// Anchoring controls to a resized panel's edges, fitting a frame around its list, and the
// drawn icons of every command in the three toolbar sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QPainter>
#include <QPushButton>

#include "app/MainFrameLogic.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/CommandToolBar.h"
#include "resources/gui/Icons.h"
#include "scheme/SchemeRibbon.h"
#include "support/ScriptedHost.h"

namespace {

TEST(PanelHelpers, AnchorControlsToTheBottom) {
  QWidget parent;
  parent.resize(400, 300);
  QPushButton a("a", &parent), b("b", &parent);
  a.setGeometry(10, 100, 80, 20);  // bottom edge 119
  b.setGeometry(100, 90, 60, 20);  // 10 above a
  AnchorControlsBottom({&a, &b}, 8, &parent);
  EXPECT_EQ(a.geometry(), QRect(10, 272, 80, 20));  // bottom edge 8 above 300
  EXPECT_EQ(b.geometry(), QRect(100, 262, 60, 20));
}

TEST(PanelHelpers, AnchorAControlRightAndBottom) {
  QWidget parent;
  parent.resize(400, 300);
  QWidget list(&parent);
  list.setGeometry(10, 20, 100, 100);
  AnchorControlRightBottom(&list, 5, 40, &parent, false);
  EXPECT_EQ(list.geometry(), QRect(10, 20, 100, 300 - 40 - 20));
  AnchorControlRightBottom(&list, 5, 40, &parent, true);
  EXPECT_EQ(list.geometry(), QRect(10, 20, 400 - 5 - 10, 300 - 40 - 20));
}

TEST(PanelHelpers, FitTheFrameAroundTheList) {
  platform::PanelFrame frame("panel");
  auto* panel = new QWidget;
  frame.setCentralWidget(panel);
  auto* list = new CMyListCtrl(panel);
  list->setGeometry(5, 5, 480, 200);
  frame.show();
  RECT r{100, 100, 300, 800};
  FitDialogAroundList(panel, r);
  EXPECT_GT(r.right - r.left, 500);          // the list's width, two frames and 20
  EXPECT_EQ(r.bottom - r.top, 700);          // never shrinks
  EXPECT_EQ(platform::FrameRect(&frame).topLeft(), QPoint(100, 100));
}

// True when the command's picture covers at least a twentieth of its square at `size`.
bool PicturePainted(CommandId id, int size) {
  const QImage image = resources::CommandPixmap(id, size).toImage();
  if (image.size() != QSize(size, size)) return false;
  int painted = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) painted += image.pixelColor(x, y).alpha() > 0;
  return painted > size * size / 20;
}

// Toolbars' image sets drawn one under another into the test output, for people to look at.
void SaveToolbarSheet(const std::vector<ToolbarSpec>& toolbars, const char* fileName) {
  const platform::IconProvider icons = [](CommandId id, int size) { return resources::CommandIcon(id, size); };
  QImage sheet(1400, static_cast<int>(toolbars.size()) * 56, QImage::Format_ARGB32);
  sheet.fill(QColor(240, 240, 240));
  QPainter p(&sheet);
  int y = 4;
  for (const ToolbarSpec& t : toolbars) {
    p.drawPixmap(4, y, platform::ToolbarStrip(t.buttons, t.iconSize, icons));
    y += t.iconSize + 6;
  }
  p.end();
  EXPECT_TRUE(sheet.copy(0, 0, 1400, y).save(
      QDir(QString::fromStdString(testing_support::TestOutputFolder())).filePath(fileName)));
}

TEST(Icons, EveryCommandDrawnInThreeSizes) {
  std::vector<CommandId> ids;
  for (const auto* item : MainRibbonDesc().AllItems())
    if (item->id && item->kind != platform::RibbonItemKind::Label && item->kind != platform::RibbonItemKind::Combo)
      ids.push_back(item->id);
  for (CommandId id : ids) {
    EXPECT_TRUE(resources::HasCommandDrawing(id)) << id;
    for (int size : {16, 32, 48}) EXPECT_TRUE(PicturePainted(id, size)) << id << " at " << size;
  }
  // The two toolbars' image sets in the three sizes.
  std::vector<ToolbarSpec> toolbars;
  for (int index = 0; index < 3; ++index) toolbars.insert(toolbars.end(), {HorizontalToolbar(index), VerticalToolbar(index)});
  SaveToolbarSheet(toolbars, "toolbar-image-sets.png");
  // Different commands look different.
  EXPECT_NE(resources::CommandPixmap(ID_CHECK_TRASA, 32).toImage(), resources::CommandPixmap(ID_CHECK_SACHTY, 32).toImage());
  EXPECT_FALSE(resources::ProgramIcon().isNull());
  EXPECT_EQ(resources::WheelBitmap().size(), QSize(78, 26));
  for (int id : {345, 346, 347, 348, 349, 2006, 2007, 2008, 2009})
    EXPECT_FALSE(resources::WheelCursor(id).pixmap().isNull()) << id;
  for (int id : {137, 159, 160, 161, 166, 164, 165, 355}) EXPECT_FALSE(resources::EditorButtonIcon(id).isNull()) << id;
}

// The scheme's toolbars: every button has a picture of its own (none is the generic page of a
// command without one), in each size.
TEST(Icons, EverySchemeCommandHasAPictureOfItsOwn) {
  const QImage generic = resources::CommandPixmap(1, 32).toImage();  // no command has id 1
  std::vector<CommandId> ids;
  for (bool horizontal : {true, false})
    for (CommandId id : SchemeToolbar(horizontal, 0).buttons)
      if (id && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  ASSERT_EQ(ids.size(), 19u);
  std::vector<QImage> images;
  for (CommandId id : ids) {
    EXPECT_TRUE(resources::HasCommandDrawing(id)) << id;
    const QImage image = resources::CommandPixmap(id, 32).toImage();
    EXPECT_NE(image, generic) << id;
    for (std::size_t k = 0; k < images.size(); ++k) EXPECT_NE(image, images[k]) << id << " looks like " << ids[k];
    images.push_back(image);
    for (int size : {16, 48}) EXPECT_TRUE(PicturePainted(id, size)) << id << " at " << size;
  }
  SaveToolbarSheet({SchemeToolbar(true, 0), SchemeToolbar(true, 1), SchemeToolbar(true, 2)},
                   "scheme-toolbar-image-sets.png");
}

}  // namespace
