#pragma once

#include <functional>
#include <string>

// Writes a file so that a crash never leaves it half written: the content
// goes to a new temporary file beside the target (beside the link's target
// when `path` is a symbolic link), is flushed to disk, and is renamed over the
// target. An existing file keeps its permission bits; a new one gets 0644
// less the umask. On failure the target is untouched, the temporary file is
// removed, and `error` says what failed.
bool replace_file(const std::string& path, const std::function<bool(int fd)>& write_content,
                  std::string& error);

// write(2) of the whole buffer, retrying short writes and EINTR.
bool write_all(int fd, const void* data, std::size_t len);
