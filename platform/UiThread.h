// Work handed to the user-interface thread: a background job gives its results back there, and
// the user-interface thread runs a task after the message it is handling. The program installs
// its event loop's poster; without one the tasks wait in a queue that RunPostedTasks runs (the
// tests pump it). PostToUiThread may be called from any thread.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

using UiTask = std::function<void()>;

void PostToUiThread(UiTask task);
// The event loop's poster (null: the queue).
void SetUiPoster(std::function<void(UiTask)> poster);
// Runs the queued tasks (and those they queue, and those other threads queue meanwhile), at
// most `most` of them; returns how many ran.
std::size_t RunPostedTasks(std::size_t most = static_cast<std::size_t>(-1));

}  // namespace platform
