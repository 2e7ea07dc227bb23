#include "platform/UiThread.h"

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct Queue {
  std::mutex mutex;
  std::function<void(UiTask)> poster;
  std::deque<UiTask> tasks;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void PostToUiThread(UiTask task) {
  Queue& q = TheQueue();
  std::unique_lock lock(q.mutex);
  if (q.poster) {
    const auto poster = q.poster;
    lock.unlock();
    poster(std::move(task));
    return;
  }
  q.tasks.push_back(std::move(task));
}

void SetUiPoster(std::function<void(UiTask)> poster) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.poster = std::move(poster);
}

std::size_t RunPostedTasks(std::size_t most) {
  Queue& q = TheQueue();
  std::size_t ran = 0;
  while (ran < most) {
    UiTask task;
    {
      std::lock_guard lock(q.mutex);
      if (q.tasks.empty()) return ran;
      task = std::move(q.tasks.front());
      q.tasks.pop_front();
    }
    task();
    ++ran;
  }
  return ran;
}

}  // namespace platform
