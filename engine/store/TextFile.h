#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole contents of a regular file; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Replaces `path` with `text` so that a crash or a full disk never leaves half a file: the text
// goes to a temporary file in the same folder, is flushed to disk, then renamed over the
// target, which keeps its permissions (a new file gets the usual ones, after the umask). On
// failure the old file is untouched, `*error` says why, and false is returned.
bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error);

// Renames a file that cannot be read as what it should be to "<path>.bad" (".bad.2" and on when
// that exists: an older one is evidence too), so that nothing overwrites it. The new path, or
// nullopt when the rename failed.
std::optional<std::string> MoveAside(const std::string& path);

// Removes the temporary files that writes of `path` left behind when the process was killed
// mid-write. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace engine
