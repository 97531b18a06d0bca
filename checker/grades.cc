#include "checker/grades.h"

#include <unistd.h>

#include "base/path_helpers.h"

std::string load_grades(Session& s) {
  std::string problem;
  for (const std::string& path : {folder_of(s.base_dic) + COMMONNESS_NAME, s.dirs.program_dir + COMMONNESS_NAME})
    if (::access(path.c_str(), R_OK) == 0) {
      if (!load_commonness(s.commonness, path, problem)) return path + ": " + problem;
      return "";
    }
  return "no english.cmn: candidates are ranked without how common words are";
}
