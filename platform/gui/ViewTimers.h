// What the scrolled views of the program (the profile, the scheme) share: their timers by the
// identifiers their logic uses, the scroll range of their content, and the wait cursor.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class QAbstractScrollArea;
class QTimer;

namespace platform {

// Timers by identifier. A one-shot timer is stopped before its work runs (the logic's handler
// may start it again).
class ViewTimers {
 public:
  ViewTimers(QObject* owner, std::function<void(int id)> work);
  ~ViewTimers();
  ViewTimers(const ViewTimers&) = delete;
  ViewTimers& operator=(const ViewTimers&) = delete;

  void Start(int id, int milliseconds, bool repeating);
  void Stop(int id);
  // The timer's work as its timeout does it.
  void Fire(int id);
  bool IsActive(int id) const;
  int Interval(int id) const;   // -1 for a timer never started
  bool IsSingleShot(int id) const;

 private:
  QObject* owner_;
  std::function<void(int)> work_;
  std::map<int, QTimer*> timers_;
};

// The scroll bars of an area for a content of the given size, a page being the viewport.
void SetScrollContentSize(QAbstractScrollArea* area, int width, int height);

// The application's wait cursor, set and taken back once (and taken back on destruction).
class WaitCursor {
 public:
  ~WaitCursor();
  void Set(bool on);

 private:
  bool on_ = false;
};

}  // namespace platform
