#pragma once

#include <cstddef>
#include <sys/types.h>

// The system calls that write, link, rename or remove a user's file. They
// all come through here so that a test can make any one of them fail, or
// end the process right before it, and then look at what is on disk.
enum class FileStep { create, write, fsync, chmod, link, rename, unlink };

// Called before each step: 0 lets it run; an errno value makes it fail
// with that error instead. A hook may also end the process.
using FileStepHook = int (*)(FileStep step);

// Installs a hook (nullptr: every step simply runs); returns the old one.
FileStepHook set_file_step_hook(FileStepHook hook);

int step_open(const char* path, int flags, mode_t mode);  // for creating files
ssize_t step_write(int fd, const void* data, std::size_t len);
int step_fsync(int fd);
int step_fchmod(int fd, mode_t mode);
int step_link(const char* from, const char* to);
int step_rename(const char* from, const char* to);
// rename(2) that fails with EEXIST rather than replace what `to` names.
int step_rename_noreplace(const char* from, const char* to);
int step_unlink(const char* path);

// write(2) of the whole buffer, retrying short writes and EINTR.
bool write_all(int fd, const void* data, std::size_t len);

// Makes the renames and links in the directory of `path` durable. Errors
// of file systems that cannot sync a directory are no failure.
void sync_directory_of(const char* path);
