#pragma once

#include <optional>
#include <string_view>

#include "dict/table.h"
#include "word/case.h"

// What the programs ask of the dictionaries. The table's speed-ups (the
// verdict cache, the stem filter, the buckets checked at their first use)
// stay behind these.

// Whether a dictionary knows the word exactly as written, directly or
// through its stem. A word of more than 40 bytes or with a zero byte is
// known to none.
bool knows(const DictTable& t, std::string_view word);

// Whether a dictionary knows the word in a case its own case allows (teh:
// teh; Teh: teh, Teh; TEH: TEH, teh, Teh), or the cases `pattern` allows
// where the caller gives the pattern of another spelling.
bool knows_any_case(const DictTable& t, std::string_view word, std::optional<CasePattern> pattern = {});

// The same verdict for a word at the start of a buffer of at least 24
// readable bytes (the scanner's word store): the verdict cache's key is
// read from it whole, with no copy. The scanner's hot path; every other
// caller asks knows_any_case.
bool knows_stored_any_case(const DictTable& t, const char* store, int len);
