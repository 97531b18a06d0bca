#include "lsp/line_states.h"

#include <cstring>

namespace {

bool same_html(const HtmlState& a, const HtmlState& b) {
  return a.in == b.in && a.xml == b.xml && a.part == b.part && a.closing == b.closing &&
         a.self_closing == b.self_closing && a.quote == b.quote && a.prose_value == b.prose_value &&
         a.tag_len == b.tag_len && a.attribute_len == b.attribute_len && a.description == b.description &&
         a.code_depth == b.code_depth && std::strcmp(a.tag, b.tag) == 0 &&
         std::strcmp(a.attribute, b.attribute) == 0 && std::strcmp(a.raw_end, b.raw_end) == 0;
}

// Old states are dropped: every line's state is kept again in a new pool.
void renew_pool(LineStates& s) {
  std::vector<LineState> old;
  old.swap(s.pool);
  s.pool.push_back(old[0]);
  std::uint32_t last_old = 0, last_new = 0;
  for (std::uint32_t& i : s.of_line) {
    if (i & CONTINUED) continue;
    if (i != last_old) {
      last_old = i;
      last_new = keep_state(s, old[i]);
    }
    i = last_new;
  }
}

}  // namespace

bool same_state(const LineState& a, const LineState& b) { return same_tex_state(a.tex, b.tex) && same_html(a.html, b.html); }

void reset_states(LineStates& s, const LineState& start, std::uint32_t lines) {
  s.pool.assign(1, start);
  s.of_line.assign(lines, 0);
}

std::uint32_t keep_state(LineStates& s, const LineState& state) {
  const auto last = static_cast<std::uint32_t>(s.pool.size() - 1);
  if (same_state(state, s.pool[last])) return last;
  if (same_state(state, s.pool[0])) return 0;
  if (s.pool.size() > 2 * s.of_line.size() + 64) {
    renew_pool(s);
    return keep_state(s, state);
  }
  s.pool.push_back(state);
  return last + 1;
}
