#include "dict/optimize.h"

#include <cstring>
#include <vector>

#include "dict/edit.h"
#include "dict/entry.h"
#include "word/morphology.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Stem {
  char text[41];
  int start;
  int marker;
};

constexpr int MAX_CODE_BYTES = 40;  // marker and codes of one entry

// The entries of a bucket, however many: a word list merged into the base
// dictionary leaves every word an entry of its own until it is optimized.
void get_stems(const Profile& p, const std::uint8_t* b, std::vector<Stem>& stems) {
  stems.clear();
  for (int pos = 0; b[pos]; pos = skip_entry(p, b, pos)) {
    Entry e = parse_entry(p, b, pos);
    Stem s;
    int len = e.marker - e.stem;
    if (len > 40) len = 40;
    std::memcpy(s.text, b + e.stem, len);
    s.text[len] = 0;
    s.start = e.start;
    s.marker = e.marker;
    stems.push_back(s);
  }
}

// The codes the absorbed entry brings: its forms, and its stem as code 0,
// each combined with the analysis code c.
int absorbed_codes(const Entry& e, std::uint16_t c, std::uint16_t* out) {
  int n = 0;
  bool not_a_word = e.k > 0 && e.codes[0] == NOT_A_WORD;
  for (int i = not_a_word ? 1 : 0; i < e.k; ++i) out[n++] = combine_codes(c, e.codes[i]);
  if (!not_a_word) out[n++] = combine_codes(c, 0);
  return n;
}

bool combines_with_all(const Entry& e, std::uint16_t c) {
  for (int i = 0; i < e.k; ++i) {
    if (i == 0 && e.codes[0] == NOT_A_WORD) continue;
    if (combine_codes(c, e.codes[i]) == 0) return false;
  }
  return true;
}

// T's marker and codes with the new codes added by the rules of add_code;
// empty when the result would not fit one entry.
Bytes merged_code_bytes(const std::uint8_t* tb, const Entry& target, const std::uint16_t* codes, int n) {
  Bytes work(tb + target.marker, tb + target.end);
  work.push_back(0);
  if (target.k + n > MAX_ABSORB_CODES) return {};
  for (int i = 0; i < n; ++i) {
    CodeInsert ins = plan_code_insert(work.data(), 0, codes[i]);
    work.insert(work.begin() + ins.at, ins.bytes, ins.bytes + ins.len);
    ++work[0];
  }
  work.pop_back();
  if (static_cast<int>(work.size()) > MAX_CODE_BYTES) return {};
  return work;
}

// Tries to absorb entry E of slot b; true when it was absorbed.
bool try_absorb(DictTable& t, int b, const Stem& s) {
  Entry e = parse_entry(t.profile, t.slot[b], s.start);
  if (e.prefix) return false;  // only base entries are absorbed
  Candidates cand;
  int n = disect(s.text, cand);
  for (int i = 0; i < n; ++i) {
    std::uint16_t c = cand.codes[i];
    if (!combines_with_all(e, c)) continue;
    Location at;
    if (!locate_word(t, cand.stems[i], SearchMode::exact, at) || at.slot == b) continue;
    std::uint16_t codes[MAX_CODES + 1];
    int count = absorbed_codes(e, c, codes);
    const std::uint8_t* tb = t.slot[at.slot];
    Entry target = parse_entry(t.profile, tb, at.entry_start);
    if (target.prefix) continue;  // a user's word holds no codes: only a base entry takes them
    Bytes work = merged_code_bytes(tb, target, codes, count);
    if (work.empty()) continue;  // too many codes for one entry: try the next reading

    int tlen = bucket_len(tb);
    Bytes fresh(tb, tb + target.marker);
    fresh.insert(fresh.end(), work.begin(), work.end());
    fresh.insert(fresh.end(), tb + target.end, tb + tlen);
    set_bucket(t, at.slot, fresh.data(), static_cast<int>(fresh.size()));

    const std::uint8_t* bb = t.slot[b];
    int blen = bucket_len(bb);
    Bytes rest(bb, bb + e.start);
    rest.insert(rest.end(), bb + e.end, bb + blen);
    set_bucket(t, b, rest.data(), static_cast<int>(rest.size()));
    return true;
  }
  return false;
}

}  // namespace

std::uint32_t optimize(DictTable& t, const OptimizeReport& report) {
  check_every_bucket(t);
  std::uint32_t absorbed = 0;
  std::vector<Stem> stems;
  for (int b = 0; b < NUM_SLOTS; ++b) {
    bool again = true;
    while (again && t.slot[b]) {
      again = false;
      get_stems(t.profile, t.slot[b], stems);
      int n = static_cast<int>(stems.size());
      for (int i = 0; i < n && !again; ++i) {
        std::uint8_t marker = t.slot[b][stems[i].marker];
        if (marker < MARKER || marker > MARKER + MAX_ABSORB_CODES) {
          if (report.malformed) report.malformed(report.context, reinterpret_cast<const char*>(t.slot[b]));
          continue;
        }
        if (!try_absorb(t, b, stems[i])) continue;
        if (absorbed % 20 == 0 && report.dot) report.dot(report.context);
        ++absorbed;
        again = true;
      }
    }
  }
  if (absorbed) t.changed |= CHANGED_BASE;
  return absorbed;
}
