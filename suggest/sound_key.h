#pragma once

#include <string>

// A rough key for how an English word sounds: consonant sounds in order,
// letters that sound alike folded to one symbol, vowels only where the word
// starts with one. Words typed by ear (fisical, nollege) share the key of
// the word meant (physical, knowledge), or come within one edit of it.
std::string sound_key(const char* word);
