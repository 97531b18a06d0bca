#pragma once

#include <cstddef>
#include <string>

// Path pieces, '/' being the separator.

// The part after the last '/' (the whole path when it has none).
std::string base_name(const std::string& path);

// The length up to and including the last '/' (0 when there is none).
std::size_t dir_length(const std::string& path);

// The folder a path names a file in, ending in '/': its directory part, or
// the current directory for a bare name.
std::string folder_of(const std::string& path);

// The up to three characters after a '.' among the last four characters of
// the name go to `ext` (empty when there is no such '.'); returns the length
// of the name without them and the dot.
std::size_t extension(const std::string& name, std::string& ext);

// The path with "." and "name/.." taken out, as written, without asking the
// file system: "/usr/bin/../share/kavlin/" is "/usr/share/kavlin/". A
// leading ".." of a relative path stays, one after the root goes, and a
// final '/' is kept.
std::string lexically_normal(const std::string& path);

// The last n characters (the whole text when it is not longer).
std::string tail(const std::string& text, std::size_t n);

// The text in at most n characters (n >= 5): whole when it fits, else its
// beginning and its end with ".." between, the end the longer part, so that
// a file name keeps its extension.
std::string shortened_in_middle(const std::string& text, std::size_t n);

// The current directory with a final '/', or "./" when it cannot be told.
std::string current_directory();
