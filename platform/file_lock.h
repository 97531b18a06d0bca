#pragma once

#include <string>

// Opens the file `path` names (created empty when missing, never through a
// symbolic link) and takes an exclusive lock on it, waiting while another
// process holds one. A file renamed over `path` meanwhile is opened anew,
// so the descriptor returned is always the file that bears the name once
// the lock is ours. Closing it lets go. -1 with errno when it cannot be
// opened; where the file system has no locks it is returned unlocked.
int lock_named_file(const std::string& path);
