#include "word/case.h"

#include "base/char_class.h"

CasePattern case_pattern(const char* word, int max) {
  const auto* w = reinterpret_cast<const unsigned char*>(word);
  if (max <= 0 || !w[0]) return CASE_LOWER;
  bool first = is_ascii_upper(w[0]), later_cap = false, later_other = false;
  for (int i = 1; i < max && w[i]; ++i) {
    if (w[i] == '\'') continue;  // DON'T is all capitals
    if (is_ascii_upper(w[i]))
      later_cap = true;
    else
      later_other = true;
  }
  if (first && !later_cap) return CASE_CAPITALIZED;
  if (first) return later_other ? CASE_MIXED : CASE_ALL_CAPS;
  return later_cap ? CASE_MIXED : CASE_LOWER;
}

namespace {

std::string lowered(std::string w) {
  for (char& c : w) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  return w;
}

}  // namespace

bool is_case_variant(const std::string& met, const std::string& decided, CasePattern& raise) {
  raise = CASE_LOWER;
  if (met == decided) return true;
  if (met.empty() || met.size() != decided.size()) return false;
  const CasePattern pattern = case_pattern(met.c_str(), static_cast<int>(met.size()));
  if (pattern == CASE_CAPITALIZED) {
    std::string v = met;
    v[0] = static_cast<char>(ascii_lower(static_cast<unsigned char>(v[0])));
    raise = CASE_CAPITALIZED;
    return v == decided;
  }
  if (pattern == CASE_ALL_CAPS) {
    std::string v = lowered(met);
    raise = CASE_ALL_CAPS;
    if (v == decided) return true;
    v[0] = met[0];
    return v == decided;
  }
  return false;
}

std::string in_case(std::string text, CasePattern pattern) {
  if (pattern == CASE_ALL_CAPS)
    for (char& c : text) c = static_cast<char>(ascii_upper(static_cast<unsigned char>(c)));
  if (pattern == CASE_CAPITALIZED && !text.empty())
    text[0] = static_cast<char>(ascii_upper(static_cast<unsigned char>(text[0])));
  return text;
}
