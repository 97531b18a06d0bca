#pragma once

// A suggester over a table that holds only the given words, as extra words:
// the smallest dictionary a candidate list can be read from.
#include <string>
#include <vector>

#include "base/profile.h"
#include "dict/edit.h"
#include "suggest/suggest.h"
#include "test_support.h"

struct ExtraWords {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
  Suggester s;
  explicit ExtraWords(const std::vector<std::string>& words) {
    s.dict = &t;
    for (const auto& w : words) add_entry(t, w.c_str(), EntryKind::extra);
  }
};
