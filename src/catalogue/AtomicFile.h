#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// Replaces the file at `path` in one step: the content goes to a temporary file in the same folder,
// which is flushed to disk and then renamed over the old file. On failure the old file stays as it
// was and no temporary file is left behind. Answers whether the file was replaced.
bool writeFileAtomically(const std::string& path, std::string_view content);

// Copies `from` to `to` in the same way.
bool copyFileAtomically(const std::string& from, const std::string& to);

// A process killed while it replaced `path` leaves its temporary file (`path` followed by a point
// and six letters or digits). Removes those last changed before this process started, which no
// running writer can still own, and answers how many went.
std::size_t removeStaleTemporaries(const std::string& path);

}  // namespace halvorn
