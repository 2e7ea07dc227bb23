#include "platform/gui/ViewTimers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace platform {

ViewTimers::ViewTimers(QObject* owner, std::function<void(int)> work) : owner_(owner), work_(std::move(work)) {}

ViewTimers::~ViewTimers() {
  for (auto& [id, timer] : timers_) timer->stop();
}

void ViewTimers::Start(int id, int milliseconds, bool repeating) {
  QTimer*& timer = timers_[id];
  if (!timer) {
    timer = new QTimer(owner_);
    QObject::connect(timer, &QTimer::timeout, owner_, [this, id] { Fire(id); });
  }
  timer->setSingleShot(!repeating);
  timer->start(milliseconds);
}

void ViewTimers::Stop(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

void ViewTimers::Fire(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end() && it->second->isSingleShot()) it->second->stop();
  work_(id);
}

bool ViewTimers::IsActive(int id) const {
  const auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int ViewTimers::Interval(int id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? -1 : it->second->interval();
}

bool ViewTimers::IsSingleShot(int id) const {
  const auto it = timers_.find(id);
  return it != timers_.end() && it->second->isSingleShot();
}

void SetScrollContentSize(QAbstractScrollArea* area, int width, int height) {
  const QSize page = area->viewport()->size();
  area->horizontalScrollBar()->setPageStep(page.width());
  area->verticalScrollBar()->setPageStep(page.height());
  area->horizontalScrollBar()->setRange(0, std::max(0, width - page.width()));
  area->verticalScrollBar()->setRange(0, std::max(0, height - page.height()));
}

WaitCursor::~WaitCursor() { Set(false); }

void WaitCursor::Set(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

}  // namespace platform
