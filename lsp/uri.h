#pragma once

#include <string>
#include <string_view>

// The path a file: URI names ("file:///home/a%20b/x.tex" is
// "/home/a b/x.tex"); "" for a URI of any other scheme (an unsaved
// buffer) or of another host.
std::string path_of_uri(std::string_view uri);

// The file: URI of an absolute path.
std::string uri_of_path(std::string_view path);
