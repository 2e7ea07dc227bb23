#include "platform/gui/Ribbon.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/gui/DeleteWhenIdle.h"
#include "platform/gui/QtHost.h"

namespace platform {

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

QFrame* VerticalLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// A long caption of a large button goes on two lines, broken at the blank nearest its middle.
QString LargeCaption(const QString& caption) {
  if (caption.size() <= 12) return caption;
  int best = -1;
  for (int i = 0; i < caption.size(); ++i)
    if (caption[i] == ' ' && (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
      best = i;
  if (best < 0) return caption;
  QString out = caption;
  out[best] = '\n';
  return out;
}

QString Tooltip(const RibbonItem& item) {
  return Q(item.tooltip.empty() ? item.caption : item.tooltip).remove('&');
}

void Apply(QToolButton* button, const CmdUI& ui) {
  button->setEnabled(ui.enabled);
  if (button->isCheckable()) button->setChecked(ui.checked != 0);
}

}  // namespace

// ---------------------------------------------------------------- application menu

RibbonApplicationMenu::RibbonApplicationMenu(RibbonBar* ribbon) : QFrame(ribbon, Qt::Popup), ribbon_(ribbon) {
  setFrameShape(QFrame::StyledPanel);
  setObjectName("ribbonApplicationMenu");
}

void RibbonApplicationMenu::Build(const RibbonDesc& desc, const IconProvider& icons) {
  delete layout();
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  fileButtons_.clear();
  recentButtons_.clear();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  fileColumn_ = new QVBoxLayout;
  row->addLayout(fileColumn_);
  for (const auto& item : desc.fileCategory) {
    if (item.kind == RibbonItemKind::Separator) {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      fileColumn_->addWidget(line);
      continue;
    }
    auto* b = new QToolButton(this);
    b->setText(Q(item.caption));
    b->setToolTip(Tooltip(item));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setIconSize(QSize(kLargeIcon, kLargeIcon));
    b->setMinimumWidth(180);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (icons) b->setIcon(icons(item.id, kLargeIcon));
    b->setProperty("commandId", QVariant::fromValue<qulonglong>(item.id));
    const CommandId id = item.id;
    connect(b, &QToolButton::clicked, this, [this, id] {
      hide();
      ribbon_->Trigger(id);
    });
    fileColumn_->addWidget(b);
    fileButtons_.push_back(b);
  }
  fileColumn_->addStretch(1);
  recentFirstId_ = desc.recentFirstId;
  recentCount_ = desc.recentCount;
  recentCaption_ = nullptr;
  recentColumn_ = nullptr;
  if (!desc.recentCaption.empty()) {
    row->addWidget(VerticalLine(this));
    recentColumn_ = new QVBoxLayout;
    row->addLayout(recentColumn_);
    recentCaption_ = new QLabel(Q(desc.recentCaption), this);
    QFont bold = recentCaption_->font();
    bold.setBold(true);
    recentCaption_->setFont(bold);
    recentCaption_->setMinimumWidth(desc.recentWidth);
    recentColumn_->addWidget(recentCaption_);
    recentColumn_->addStretch(1);
  }
}

void RibbonApplicationMenu::SetRecentFiles(const std::vector<std::string>& paths) {
  if (!recentColumn_) return;
  for (auto* b : recentButtons_) {
    recentColumn_->removeWidget(b);
    DeleteWhenIdle(b);
  }
  recentButtons_.clear();
  const int count = std::min<int>(static_cast<int>(paths.size()), recentCount_);
  for (int i = 0; i < count; ++i) {
    auto* b = new QToolButton(this);
    const QString path = Q(paths[static_cast<std::size_t>(i)]);
    // "&1 name", the full path in the tool tip.
    b->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    b->setToolTip(path);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const CommandId id = recentFirstId_ + static_cast<CommandId>(i);
    b->setProperty("commandId", QVariant::fromValue<qulonglong>(id));
    connect(b, &QToolButton::clicked, this, [this, id] {
      hide();
      ribbon_->Trigger(id);
    });
    recentColumn_->insertWidget(1 + i, b);
    recentButtons_.push_back(b);
  }
}

void RibbonApplicationMenu::UpdateCommands(const CommandQuery& query) {
  for (auto* b : fileButtons_) Apply(b, query(b->property("commandId").toULongLong()));
  for (auto* b : recentButtons_) Apply(b, query(b->property("commandId").toULongLong()));
}

// ---------------------------------------------------------------- the ribbon

RibbonBar::RibbonBar(const RibbonDesc& desc, IconProvider icons, QWidget* parent)
    : QWidget(parent), icons_(std::move(icons)) {
  setObjectName("ribbon");
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(2, 2, 2, 2);
  outer_->setSpacing(0);
  Load(desc);
}

void RibbonBar::Clear() {
  buttons_.clear();
  quickButtons_.clear();
  combos_.clear();
  labels_.clear();
  panelCaptions_.clear();
  itemCaptions_.clear();
  while (QLayoutItem* item = outer_->takeAt(0)) {
    if (item->layout()) {
      while (QLayoutItem* inner = item->layout()->takeAt(0)) {
        DeleteWhenIdle(inner->widget());
        delete inner;
      }
    }
    DeleteWhenIdle(item->widget());
    delete item;
  }
  DeleteWhenIdle(appMenu_);
  appMenu_ = nullptr;
}

void RibbonBar::Load(const RibbonDesc& desc) {
  Clear();
  spec_ = desc;

  topRow_ = new QHBoxLayout;
  topRow_->setSpacing(2);
  outer_->addLayout(topRow_);

  appButton_ = new QToolButton(this);
  appButton_->setObjectName("ribbonApplicationButton");
  appButton_->setAutoRaise(true);
  appButton_->setIconSize(QSize(24, 24));
  appButton_->setToolTip(QString::fromUtf8("Soubor"));
  if (icons_) appButton_->setIcon(icons_(0, 24));
  if (appButton_->icon().isNull()) appButton_->setText(QString::fromUtf8("Soubor"));
  topRow_->addWidget(appButton_);
  appMenu_ = new RibbonApplicationMenu(this);
  appMenu_->Build(spec_, icons_);
  connect(appButton_, &QToolButton::clicked, this, [this] {
    appMenu_->adjustSize();
    appMenu_->move(appButton_->mapToGlobal(QPoint(0, appButton_->height())));
    appMenu_->show();
  });

  quickAccess_ = new QWidget(this);
  auto* qat = new QHBoxLayout(quickAccess_);
  qat->setContentsMargins(0, 0, 6, 0);
  qat->setSpacing(0);
  for (CommandId id : spec_.quickAccess) {
    auto* b = new QToolButton(quickAccess_);
    b->setAutoRaise(true);
    b->setIconSize(QSize(kSmallIcon, kSmallIcon));
    if (icons_) b->setIcon(icons_(id, kSmallIcon));
    for (const auto& item : spec_.fileCategory)
      if (item.id == id) {
        b->setToolTip(Tooltip(item));
        if (b->icon().isNull()) b->setText(Q(item.caption));
      }
    connect(b, &QToolButton::clicked, this, [this, id] { Trigger(id); });
    qat->addWidget(b);
    quickButtons_[id] = b;
  }
  topRow_->addWidget(quickAccess_);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("ribbonTabs");
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->installEventFilter(this);
  topRow_->addWidget(tabs_);
  topRow_->addStretch(1);

  rightItems_ = new QWidget(this);
  auto* right = new QHBoxLayout(rightItems_);
  right->setContentsMargins(0, 0, 0, 0);
  for (const auto& item : spec_.rightItems) right->addWidget(BuildItem(item, false, rightItems_));
  topRow_->addWidget(rightItems_);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("ribbonPages");
  pages_->setFrameShape(QFrame::StyledPanel);
  outer_->addWidget(pages_);
  for (const auto& category : spec_.categories) {
    tabs_->addTab(Q(category.caption));
    // A window too narrow for a tab's panels scrolls them instead of squeezing their captions.
    auto* scroll = new QScrollArea(pages_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    std::vector<QString> captions, items;
    for (const auto& panel : category.panels) {
      captions.push_back(Q(panel.caption));
      row->addWidget(BuildPanel(panel, items));
      row->addWidget(VerticalLine(page));
    }
    row->addStretch(1);
    row->setSizeConstraint(QLayout::SetMinAndMaxSize);
    scroll->setWidget(page);
    scroll->setMinimumHeight(page->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    pages_->addWidget(scroll);
    panelCaptions_.push_back(captions);
    itemCaptions_.push_back(items);
  }
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  pages_->setVisible(!minimized_);
}

QWidget* RibbonBar::BuildItem(const RibbonItem& item, bool inPanel, QWidget* parent) {
  switch (item.kind) {
    case RibbonItemKind::Combo: {
      auto* box = new QWidget(parent);
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(0, 0, 0, 0);
      if (!item.caption.empty()) row->addWidget(new QLabel(Q(item.caption), box));
      auto* combo = new QComboBox(box);
      combo->setToolTip(Tooltip(item));
      if (item.width > 0) combo->setFixedWidth(item.width);
      combo->setProperty("commandId", QVariant::fromValue<qulonglong>(item.id));
      const CommandId id = item.id;
      connect(combo, qOverload<int>(&QComboBox::activated), this, [this, id] { Trigger(id); });
      row->addWidget(combo);
      combos_[item.id] = combo;
      return box;
    }
    case RibbonItemKind::Label: {
      auto* label = new QLabel(Q(item.caption), parent);
      if (item.id) labels_[item.id] = label;
      return label;
    }
    case RibbonItemKind::Separator: return VerticalLine(parent);
    default: break;
  }
  auto* b = new QToolButton(parent);
  const bool large = inPanel && item.large;
  b->setText(large ? LargeCaption(Q(item.caption)) : Q(item.caption));
  b->setToolTip(Tooltip(item));
  b->setAutoRaise(true);
  b->setCheckable(item.kind == RibbonItemKind::CheckButton);
  const int size = large ? kLargeIcon : kSmallIcon;
  b->setIconSize(QSize(size, size));
  if (icons_) b->setIcon(icons_(item.id, size));
  if (item.caption.empty()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  else b->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  if (large) b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  b->setProperty("commandId", QVariant::fromValue<qulonglong>(item.id));
  const CommandId id = item.id;
  connect(b, &QToolButton::clicked, this, [this, id] { Trigger(id); });
  buttons_.emplace(item.id, b);
  return b;
}

QWidget* RibbonBar::BuildPanel(const RibbonPanel& panel, std::vector<QString>& captions) {
  auto* frame = new QWidget(this);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(2, 2, 2, 0);
  column->setSpacing(1);
  auto* body = new QHBoxLayout;
  body->setSpacing(2);
  column->addLayout(body, 1);
  QVBoxLayout* smallColumn = nullptr;
  int inColumn = 0;
  for (const auto& item : panel.items) {
    captions.push_back(item.caption.empty() ? Q(item.tooltip) : Q(item.caption));
    if (item.kind == RibbonItemKind::Separator) {
      body->addWidget(VerticalLine(frame));
      smallColumn = nullptr;
      continue;
    }
    QWidget* w = BuildItem(item, true, frame);
    const bool large = item.large && (item.kind == RibbonItemKind::Button || item.kind == RibbonItemKind::CheckButton);
    if (large) {
      body->addWidget(w);
      smallColumn = nullptr;
      continue;
    }
    if (!smallColumn || inColumn == 3) {
      smallColumn = new QVBoxLayout;
      smallColumn->setSpacing(0);
      body->addLayout(smallColumn);
      inColumn = 0;
    }
    smallColumn->addWidget(w);
    ++inColumn;
  }
  // Short columns keep their items at the top.
  for (int i = 0; i < body->count(); ++i)
    if (auto* l = qobject_cast<QVBoxLayout*>(body->itemAt(i)->layout())) l->addStretch(1);
  auto* caption = new QLabel(Q(panel.caption), frame);
  caption->setAlignment(Qt::AlignCenter);
  caption->setObjectName("ribbonPanelCaption");
  QPalette pal = caption->palette();
  pal.setColor(QPalette::WindowText, pal.color(QPalette::Disabled, QPalette::WindowText));
  caption->setPalette(pal);
  column->addWidget(caption);
  return frame;
}

void RibbonBar::UpdateCommands(const CommandQuery& query) {
  for (const auto& [id, button] : buttons_) Apply(button, query(id));
  for (const auto& [id, button] : quickButtons_) Apply(button, query(id));
  for (const auto& [id, combo] : combos_) combo->setEnabled(query(id).enabled);
  appMenu_->UpdateCommands(query);
}

void RibbonBar::SetRecentFiles(const std::vector<std::string>& paths) { appMenu_->SetRecentFiles(paths); }

QComboBox* RibbonBar::Combo(CommandId id) const {
  const auto it = combos_.find(id);
  return it == combos_.end() ? nullptr : it->second;
}

QLabel* RibbonBar::Label(CommandId id) const {
  const auto it = labels_.find(id);
  return it == labels_.end() ? nullptr : it->second;
}

void RibbonBar::SetLabelText(CommandId id, const QString& text) {
  if (QLabel* l = Label(id)) l->setText(text);
}

QToolButton* RibbonBar::Button(CommandId id) const {
  const auto it = buttons_.find(id);
  if (it != buttons_.end()) return it->second;
  return QuickAccessButton(id);
}

QToolButton* RibbonBar::QuickAccessButton(CommandId id) const {
  const auto it = quickButtons_.find(id);
  return it == quickButtons_.end() ? nullptr : it->second;
}

int RibbonBar::CategoryOf(CommandId id) const {
  for (std::size_t c = 0; c < spec_.categories.size(); ++c)
    for (const auto& panel : spec_.categories[c].panels)
      for (const auto& item : panel.items)
        if (item.id == id && id != 0) return static_cast<int>(c);
  return -1;
}

int RibbonBar::CategoryCount() const { return tabs_->count(); }
QString RibbonBar::CategoryCaption(int index) const { return tabs_->tabText(index); }
int RibbonBar::ActiveCategory() const { return tabs_->currentIndex(); }
void RibbonBar::SetActiveCategory(int index) { tabs_->setCurrentIndex(index); }

std::vector<QString> RibbonBar::PanelCaptions(int category) const {
  if (category < 0 || category >= static_cast<int>(panelCaptions_.size())) return {};
  return panelCaptions_[static_cast<std::size_t>(category)];
}

std::vector<QString> RibbonBar::ItemCaptions(int category) const {
  if (category < 0 || category >= static_cast<int>(itemCaptions_.size())) return {};
  return itemCaptions_[static_cast<std::size_t>(category)];
}

void RibbonBar::SetMinimized(bool minimized) {
  minimized_ = minimized;
  pages_->setVisible(!minimized);
}

void RibbonBar::Trigger(CommandId id) {
  // A minimised ribbon that was opened by a tab folds away again once a command runs.
  if (minimized_) pages_->setVisible(false);
  emit commandTriggered(id);
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabs_) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      SetMinimized(!minimized_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && minimized_) pages_->setVisible(!pages_->isVisible());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace platform
