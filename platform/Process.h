// Other processes: starting a program detached from this one, and counting the running
// instances of a program.
#pragma once

#include <string>

namespace platform {

// Starts an executable file without arguments in the given working folder, in a session of its
// own, so that it lives on when this program ends. False when it could not be started.
bool StartDetached(const std::string& path, const std::string& workingFolder);
// The path of this process's executable.
std::string CurrentExecutable();
// The running processes of the executable that belong to this user (this one included).
int CountProcessesOf(const std::string& executable);
// The running instances of this program for this user, this one included.
int CountProgramInstances();

}  // namespace platform
