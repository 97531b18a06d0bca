#include "manager/questions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "manager/work_output.h"
#include "screen/dialogs.h"
#include "base/path_helpers.h"
#include "screen/print.h"

namespace {

// A name below the current directory is offered without it, so that more of
// it fits the box; one that still does not fit is not offered at all, since
// a cut name would name another file.
std::string offered(const std::string& name) {
  std::string here = current_directory();
  std::string shown = name.size() > here.size() && name.compare(0, here.size(), here) == 0
                          ? name.substr(here.size())
                          : name;
  return shown.size() <= NAME_BOX ? shown : "";
}

}  // namespace

bool ask(Manager& m, const char* prompt, std::string& answer, int max_len) {
  zinput(m.v, prompt, answer, max_len);
  if (!zcanceled(answer, true)) return true;
  say(m, "Canceled.\n\n");
  return false;
}

bool ask_file_name(Manager& m, const char* prompt, std::string& name) {
  name = offered(name);
  return ask(m, prompt, name, NAME_BOX);
}

bool confirm_overwrite(Manager& m, const std::string& path, const char* title) {
  zmessage(m.v, "\"%s\" exists already.", path.c_str());
  bool ok = zquery(m.v, title, QUERY_OK_CANCEL) == 0;
  zclrmsg(m.v);
  if (!ok) say(m, "Canceled.\n\n");
  return ok;
}

bool confirm_discard(Manager& m, Which which) {
  static_assert(CHANGED_USER == WHICH_USER && CHANGED_BASE == WHICH_BASE);
  const Which unsaved = static_cast<Which>(m.dict.changed & which);
  if (!unsaved) return true;
  zmessage(m.v, "The %s dictionary holds changes that are not saved.", dictionary_name(unsaved));
  bool ok = zquery(m.v, "Discard the changes?", QUERY_OK_CANCEL) == 0;
  zclrmsg(m.v);
  if (!ok) say(m, "Canceled.\n\n");
  return ok;
}

WriteAnswer ask_to_write(Manager& m, const std::string& path, const char* kind, const char* title) {
  switch (target_of(path)) {
    case Target::read_only:
      say_refused(m, "The %s \"%s\" is READ_ONLY.\nCanceled.\n\n", kind, path.c_str());
      return WriteAnswer::refused;
    case Target::not_a_file:
      say_refused(m, "\"%s\" is not a file.\nCanceled.\n\n", path.c_str());
      return WriteAnswer::refused;
    case Target::writable:
      return confirm_overwrite(m, path, title) ? WriteAnswer::go : WriteAnswer::canceled;
    case Target::absent:
      break;
  }
  return WriteAnswer::go;
}

Target target_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Target::absent;
  if (!S_ISREG(st.st_mode)) return Target::not_a_file;
  // The effective ids, the ones the write will run with.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? Target::writable : Target::read_only;
}
