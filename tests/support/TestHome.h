#pragma once

#include <filesystem>
#include <string>

namespace halvorn::test {

// Points HOME, the XDG folders and the documents folder of this process at a fresh temporary
// folder, so that no test reads or writes the user's own files. Called once by the test mains.
void enterTemporaryHome();

// The temporary home of this process.
const std::filesystem::path& temporaryHome();

// An empty folder of the running test's own below the temporary home: <home>/<area>/<test name>.
std::filesystem::path freshTestFolder(const std::string& area);

// Removes the temporary home; called at exit by the test mains.
void leaveTemporaryHome();

}  // namespace halvorn::test
