#pragma once

#include <functional>
#include <string>

#include "platform/file_steps.h"

// Writes a file so that a crash never leaves it half written: the content
// goes to a new temporary file beside the target (beside the link's target
// when `path` is a symbolic link), is flushed to disk, and is renamed over the
// target. An existing file keeps its permission bits; a new one gets 0644
// less the umask. On failure the target is untouched, the temporary file is
// removed, and `error` says what failed.
bool replace_file(const std::string& path, const std::function<bool(int fd)>& write_content,
                  std::string& error);

// The file a chain of symbolic links ends at (`path` itself when it is none).
std::string link_target(const std::string& path);

// Creates a new file named `base` followed by LEFTOVER_MARK and six random
// characters, mode 0600; its name goes to `name`. -1 with errno on failure.
int create_beside(const std::string& base, std::string& name);

// Makes `backup` a backup of the file `path`: a hard link to it (a copy
// where the file system has no links), put in place of an older backup in
// one step, so that `backup` always holds one whole file. `path` is not
// touched. False with `error` when no backup was made; an older one stays.
bool make_backup(const std::string& path, const std::string& backup, std::string& error);

// The same, with `backup` always a copy of the file, never a link to it:
// for a file about to be rewritten in place, which a link would follow.
bool make_backup_copy(const std::string& path, const std::string& backup, std::string& error);

// Renames `from` to `name`, or to name.2, name.3 ... when that is taken;
// nothing is ever replaced. The name it got, or "" with errno set.
std::string rename_to_unused(const std::string& from, const std::string& name);
