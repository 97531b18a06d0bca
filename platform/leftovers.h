#pragma once

#include <string>
#include <vector>

// What the programs write beside a file (a dictionary being saved, a
// backup being made, new words kept aside) is named after the file, with
// this mark and six random characters after it: "user.dic.kavlin-Ab3dE9".
// While it is being written its writer holds it (flock); one that no one
// holds was left by a run that was killed.
constexpr char LEFTOVER_MARK[] = ".kavlin-";

// The files beside `path` named after it with the mark that no running
// program holds: what killed runs left.
std::vector<std::string> leftovers_beside(const std::string& path);

// What becomes of them: a dictionary's are kept, as "PATH.unsaved" (or
// .unsaved.2 ...), since they may hold words of a session that was cut
// off; a backup's are links or copies of a file that is still there, and
// go. Returns what was done, to be said ("" when there were none).
enum class Leftovers { keep, remove };
std::string settle_leftovers(const std::string& path, Leftovers what);
