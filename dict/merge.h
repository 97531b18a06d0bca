#pragma once

#include "dict/table.h"

// Makes every user word a base word in place: the prefix bytes go, the
// entries stay where they are, and the user count moves to the base count.
void merge_user_into_base(DictTable& t);
