#include "checker_screen/action_menu.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/stat.h>

#include "base/path_helpers.h"
#include "checker/candidates.h"
#include "checker/decision.h"
#include "checker/startup.h"
#include "checker_screen/action_keys.h"
#include "checker_screen/capitalization.h"
#include "checker_screen/checker_screen.h"
#include "checker_screen/text_window.h"
#include "dict/knows.h"
#include "screen/dialogs.h"
#include "screen/input.h"
#include "screen/print.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

enum Confirm { CANCELLED = 0, GO_ON = 1, WITHOUT_ADDING = 2, ADD_USER = 3, ADD_FILE = 4 };

// The decision each action of the panel takes, before confirmations.
constexpr DecisionCode ACTION_DECISION[] = {DEC_IGNORE,      DEC_REPLACE,  DEC_MARK,    DEC_IGNORE_ALL,
                                   DEC_REPLACE_ALL, DEC_MARK_ALL, DEC_ADD_USER, DEC_ADD_FILE};
static_assert(std::size(ACTION_DECISION) == ACT_UNDO, "every action but undo and exit decides");

// The dictionaries as the panel and the log lines name them: by their
// file names.
std::string user_name(const ActionMenu& m) { return base_name(m.session->user_dic); }
std::string file_name(const ActionMenu& m) { return m.session->file_dic; }

std::string fmt(const char* format, const std::string& a, const std::string& b = "", const std::string& c = "",
                const std::string& d = "") {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
  return buf;
}

void show_word(ActionMenu& m, const JournalEntry& e, const char* line, int marked) {
  const LineRing& r = m.run->ring;
  std::vector<std::string> before, after;
  for (int i = e.spot.line, k = 0; i != r.oldest && k < CONTEXT_LINES; ++k) {
    i = ring_step(r, i, -1);
    before.insert(before.begin(), r.slots[i].text);
  }
  for (int i = e.spot.line, k = 0; i != r.newest && k < CONTEXT_LINES; ++k) {
    i = ring_step(r, i, 1);
    after.push_back(r.slots[i].text);
  }
  if (static_cast<int>(after.size()) < CONTEXT_LINES && m.run->input_open && !m.run->replay)
    peek_document_lines(m.run->doc, CONTEXT_LINES - static_cast<int>(after.size()), after);
  show_context(*m.v, before, line, e.spot.position, marked, after, m.session->cfg.tab_width);
}

void show_progress(ActionMenu& m, const char* line, int position) {
  if (m.file_size <= 0) return;
  long long done = static_cast<long long>(m.run->counts.characters) - static_cast<long long>(std::strlen(line)) - 2 +
                   position + 1;
  long long p = done * 100 / m.file_size;
  if (p < 0) p = 0;
  if (p > 100) p = 100;
  char text[16];
  std::snprintf(text, sizeof text, "(%lld%%) ", p);
  Video& v = *m.v;
  zgotoxy(v, 73, 24);
  zpush_color(v, static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_PROMPT].fg));
  zrputs(v, text);
  zpop_color(v);
}

// The candidates, unless the user already chose an action meanwhile.
struct PollContext {
  ActionMenu* m;
};

bool poll_for_action(void* ctx, std::uint16_t& event, int& action) {
  ActionMenu& m = *static_cast<PollContext*>(ctx)->m;
  std::uint16_t e = zpoll(*m.v, true, 0);
  if (!e) return false;
  ActionPanel empty = m.panel;
  empty.candidates.clear();
  Classified c = classify_event(*m.v, e, empty);
  if (!c.recognised || c.edit_click || (e == LEFT_PRESSED && c.action < 0)) return false;
  event = e;
  action = c.action;
  return true;
}

bool has_candidate(const ActionPanel& p) { return p.cand >= 0 && p.cand < static_cast<int>(p.candidates.size()); }

// The chosen candidate, or the edit line as typed. Candidates are words as
// the dictionaries hold them; one goes into a LaTeX file in the notation of
// the word it replaces.
std::string replacement(const ActionMenu& m, const std::string& w) {
  const ActionPanel& p = m.panel;
  if (!has_candidate(p)) return p.edit;
  const std::string& chosen = p.candidates[p.cand];
  return m.session->cfg.scan.tex_mode ? tex_write_back(chosen, w) : chosen;
}

// The first text of a decision: what it puts in the word's place.
std::string put_text(const ActionMenu& m, const DecisionRule& rule, const std::string& w) {
  switch (rule.puts) {
    case Puts::replacement: return replacement(m, w);
    case Puts::mark: return w + "QQ";
    case Puts::nothing: break;
  }
  return "";
}

int confirm_action(ActionMenu& m, int action, const std::string& w) {
  Video& v = *m.v;
  const ActionPanel& p = m.panel;
  if (action == ACT_ADD_USER || action == ACT_ADD_FILE) {
    if (!has_candidate(p) && p.edit == w) return GO_ON;
    return zquery(v, fmt("Add [%s] to dictionary?", w).c_str(), QUERY_OK_CANCEL) == 0 ? GO_ON : CANCELLED;
  }
  if ((action == ACT_REPLACE || action == ACT_REPLACE_ALL) && !has_candidate(p)) {
    const std::string& t = p.edit;
    if (!is_plain_or_legitimate(t.c_str(), true, m.session->cfg.scan)) {
      zmessage(v, "[%s] is illegitimate.  Need confirmation.", t.c_str());
      return zquery(v, fmt("Replace [%s] by [%s]?", w, t).c_str(), QUERY_OK_CANCEL) == 0 ? WITHOUT_ADDING : CANCELLED;
    }
    // A word with letters the code page lacks cannot be added anywhere.
    if (foreign_word(*m.run, t) || knows_any_case(*m.dict, tex_lookup_form(t)))
      return GO_ON;
    zmessage(v, "[%s] does not exist in the dictionary.", t.c_str());
    std::vector<std::string> choices = {
        fmt("Add to \"%s\" and Replace", base_name(m.session->user_dic)),
        fmt("Add to \"%s\" and Replace", base_name(m.session->file_dic)),
        "Ignore and Replace", "Cancel"};
    switch (zchoice(v, fmt("Add [%s] to dictionary?", t).c_str(), choices, CHOICE_EVERY_SECOND_ROW, 0)) {
      case 0: return ADD_USER;
      case 1: return ADD_FILE;
      case 2: return WITHOUT_ADDING;
      default: return CANCELLED;
    }
  }
  return GO_ON;
}

// Room for one more word of the kind: adding beyond the limit is refused.
bool has_room(ActionMenu& m, EntryKind kind) {
  int count = kind == EntryKind::user ? m.dict->user_count : m.dict->file_count;
  if (count < MAX_USER_WORDS) return true;
  zmessage(*m.v, "The %s dictionary holds %d words already: nothing added.", kind == EntryKind::user ? "user" : "file",
           MAX_USER_WORDS);
  zwait_event(*m.v);
  return false;
}

const std::string& unwritable(const ActionMenu& m, EntryKind kind) {
  return kind == EntryKind::user ? m.session->user_dic_unwritable : m.session->file_dic_unwritable;
}

// The same decision with the other dictionary: the user's for the file's,
// and back.
DecisionCode with_other_dictionary(DecisionCode code) {
  static const std::pair<DecisionCode, DecisionCode> PAIRS[] = {
      {DEC_ADD_USER, DEC_ADD_FILE},
      {DEC_REPLACE_ADD_USER, DEC_REPLACE_ADD_FILE},
      {DEC_REPLACE_ALL_ADD_USER, DEC_REPLACE_ALL_ADD_FILE},
      {DEC_REPLACE_ADD_USER_FORM, DEC_REPLACE_ADD_FILE_FORM},
      {DEC_REPLACE_ALL_ADD_USER_FORM, DEC_REPLACE_ALL_ADD_FILE_FORM},
  };
  for (auto [user, file] : PAIRS) {
    if (code == user) return file;
    if (code == file) return user;
  }
  return code;
}

// A word meant for a dictionary that cannot be written: the other one is
// offered in its place. False when neither takes it, or the user cancels.
bool writable_dictionary(ActionMenu& m, DecisionCode& code, const std::string& w) {
  const EntryKind kind = decision_rule(code).dictionary;
  if (unwritable(m, kind).empty()) return true;
  const EntryKind other = kind == EntryKind::user ? EntryKind::file : EntryKind::user;
  const std::string& name = base_name(kind == EntryKind::user ? m.session->user_dic : m.session->file_dic);
  if (!unwritable(m, other).empty()) {
    zquery(*m.v, fmt("Neither \"%s\" nor the other dictionary can be written: [%s] is not added.", name, w).c_str(),
           QUERY_OK);
    return false;
  }
  const std::string other_name = base_name(other == EntryKind::user ? m.session->user_dic : m.session->file_dic);
  if (zquery(*m.v, fmt("\"%s\" can't be written. Add [%s] to \"%s\"?", name, w, other_name).c_str(),
             QUERY_OK_CANCEL) != 0)
    return false;
  code = with_other_dictionary(code);
  return true;
}

// The decision's texts, with the adds done; false when the user cancelled.
bool carry_out(ActionMenu& m, DecisionCode& code, const std::string& w, std::string& first, std::string& second) {
  const DecisionRule& rule0 = decision_rule(code);
  if ((rule0.dictionary == EntryKind::user || rule0.dictionary == EntryKind::file) && !writable_dictionary(m, code, w))
    return false;
  const DecisionRule& rule = decision_rule(code);
  first = put_text(m, rule, w);
  second.clear();
  const EntryKind kind = rule.dictionary;
  if (kind == EntryKind::user || kind == EntryKind::file) {
    const std::string added = added_text(code, w, first, "");
    if (foreign_word(*m.run, added)) {
      zmessage(*m.v, "[%s] has letters that code page 437 lacks: no dictionary can hold it.", added.c_str());
      return false;
    }
    zmessage(*m.v, "%s", log_text(code, w, first, "", user_name(m), file_name(m)).c_str());
    if (!has_room(m, kind)) return false;
    std::optional<std::string> form = choose_capitalization(*m.v, *m.dict, added.c_str(), kind);
    if (!form) return false;
    note_added_word(m.run->suggester, form->c_str());
    if (*form != added) {
      second = *form;
      code = rule.as_form;
    }
  }
  return true;
}

}  // namespace

void init_action_menu(ActionMenu& m, Video& v, DictTable& dict, CheckRun& run, const Session& s) {
  m.v = &v, m.dict = &dict, m.run = &run, m.session = &s;
  set_action_labels(m.panel, s.user_dic, s.file_dic);
  m.panel.numbering = s.cfg.numbering;
  m.panel.help = [](Video& video, void* ctx) { show_help_topic(video, 10, static_cast<ActionMenu*>(ctx)->session->dirs); };
  m.panel.help_ctx = &m;
  struct stat st {};
  if (s.cl.input != "-" && ::stat(s.cl.input.c_str(), &st) == 0) m.file_size = st.st_size;
  draw_action_panel(v, m.panel);
}

int event_action(Video& v, std::uint16_t e, const ActionPanel& p) {
  if (const KeyBinding* b = find_binding(e)) return bound_action(*b, shift_state(v, 1), p.action);
  Classified c = classify_event(v, e, p);
  if (e == LEFT_PRESSED) {
    if (c.action >= 0) return c.action;
    if (c.cand >= 0) return shift_state(v, 1) ? all_form(ACT_REPLACE) : ACT_REPLACE;  // Ctrl-click: everywhere
    return -1;
  }
  return c.recognised && c.cand >= 0 ? ACT_REPLACE : -1;  // a digit choosing a candidate
}

namespace {

constexpr std::size_t LOG_MAX = 200;  // the message line's formatting buffer

// Whether the decision's log line fits, with an added form in another
// capitalization counted in (it has the length of the replacement).
bool log_fits(const ActionMenu& m, DecisionCode code, const std::string& w) {
  const DecisionRule& rule = decision_rule(code);
  std::string first = rule.puts == Puts::mark ? w + "QQ" : replacement(m, w);
  const DecisionCode longest = rule.as_form != DEC_NONE ? rule.as_form : code;
  return log_text(longest, w, first, first, user_name(m), file_name(m)).size() <= LOG_MAX;
}

// Save changes before leaving? -1 when the user goes back to the word.
int ask_exit(ActionMenu& m) {
  const CheckRun& r = *m.run;
  bool changed = r.file_changed || m.dict->user_count != r.counts.user_at_start ||
                 m.dict->file_count != r.counts.file_at_start;
  if (!changed) return 1;
  int answer = zquery(*m.v, "Save changes before exit?", QUERY_YES_NO_CANCEL);
  return answer == 0 || answer == 1 ? answer : -1;
}

}  // namespace

Decision choose_action(void* menu, const JournalEntry& e, const char* line, int position) {
  ActionMenu& m = *static_cast<ActionMenu*>(menu);
  Video& v = *m.v;
  const std::string& w = e.spot.word;
  show_word(m, e, line, static_cast<int>(w.size()));
  ActionPanel& p = m.panel;
  p.edit = w;
  p.cand = p.action = p.shown_cand = p.shown_action = -1;
  p.hint = -1;
  PollContext pc{&m};
  ReplacementCandidates found =
      generate_candidates(m.run->suggester, tex_lookup_form(w).c_str(), m.run->order, {poll_for_action, &pc});
  p.candidates = found.interrupted ? std::vector<std::string>{} : found.words;
  p.width = found.column_width;
  if (!found.interrupted) show_candidates(v, p);
  show_notice_or_last_decision(m, m.run->journal.newest, false);
  show_progress(m, line, position);
  std::uint16_t handed_on = found.interrupted ? found.event : 0;
  if (found.interrupted && found.action >= 0) p.action = found.action;
  for (;;) {
    std::uint16_t event = handed_on ? handed_on : action_input(v, p);
    handed_on = 0;
    const int action = event_action(v, event, p);
    if (action < 0) continue;
    m.last_add = action == ACT_ADD_USER || action == ACT_ADD_FILE ? action : 0;
    if (action == ACT_EXIT) {
      int answer = ask_exit(m);
      if (answer == 0) return Decision{Answer::exit_save, DEC_IGNORE, "", ""};
      if (answer == 1) return Decision{Answer::exit_discard, DEC_IGNORE, "", ""};
      p.cand = p.action = -1;
      continue;
    }
    if (action == ACT_UNDO) {
      clear_word_panels(v);
      return Decision{Answer::undo, DEC_IGNORE, "", ""};
    }
    DecisionCode code = ACTION_DECISION[action];
    if ((action == ACT_REPLACE || action == ACT_REPLACE_ALL) && !has_candidate(p) && p.edit == w) {
      code = action == ACT_REPLACE ? DEC_IGNORE : DEC_IGNORE_ALL;  // replacing a word by itself ignores it
    } else {
      int r = confirm_action(m, action, w);
      if (r == CANCELLED) {
        p.cand = p.action = -1;
        continue;
      }
      if (r == ADD_USER) code = decision_rule(code).adding_user;
      if (r == ADD_FILE) code = decision_rule(code).adding_file;
    }
    if (!log_fits(m, code, w)) {
      zmessage(v, "The log line of this decision is too long; the word is left as it is.");
      p.cand = p.action = -1;
      continue;
    }
    std::string first, second;
    if (!carry_out(m, code, w, first, second)) {
      p.cand = p.action = -1;
      continue;
    }
    zmessage(v, "%s", log_text(code, w, first, second, user_name(m), file_name(m)).c_str());
    clear_word_panels(v);
    return Decision{Answer::decided, code, first, second};
  }
}

void show_notice_or_last_decision(ActionMenu& m, int k, bool include) {
  if (m.run->notice.empty()) {
    show_last_decision(m, k, include);
    return;
  }
  zmessage(*m.v, "%s", m.run->notice.c_str());
  m.run->notice.clear();
}

void show_last_decision(ActionMenu& m, int k, bool include) {
  const Journal& j = m.run->journal;
  int last = last_manual_decision(j, k, include);
  if (last < 0) {
    zclrmsg(*m.v);
    return;
  }
  const JournalEntry& e = j.entries[last];
  const std::string& d = *e.decision;
  zmessage(*m.v, "%s",
           log_text(decision_code(d), e.spot.word, decision_first(d), decision_second(d), user_name(m), file_name(m))
               .c_str());
}

int undo_choice(void* menu, const CheckRun& run, const JournalEntry& target) {
  ActionMenu& m = *static_cast<ActionMenu*>(menu);
  clear_word_panels(*m.v);
  const DecisionCode code = decision_code(*target.decision);
  int marked = changes_text(code) ? static_cast<int>(decision_first(*target.decision).size())
                                  : static_cast<int>(target.spot.word.size());
  show_word(m, target, run.ring.slots[target.spot.line].text.c_str(), marked);
  int k = static_cast<int>(&target - run.journal.entries);
  show_last_decision(m, k, true);
  int choice = zchoice(*m.v, "Which action?", {"Undo", "Cancel", "Undo further"}, CHOICE_EVERY_SECOND_ROW, 0);
  return choice < 0 ? 1 : choice;
}

void nothing_to_undo(void* menu) {
  ActionMenu& m = *static_cast<ActionMenu*>(menu);
  zclrmsg(*m.v);
  zquery(*m.v, "Nothing to undo.", QUERY_OK);
}
