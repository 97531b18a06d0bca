#pragma once

#include <string>

#include "dict/table.h"

// The decisions on an unknown word, under the codes the journal stores them
// with. Codes 8, 9, 12, 18, 19 and 22 are not used.
enum DecisionCode : int {
  DEC_NONE = -1,  // no decision: where a rule names none
  DEC_IGNORE = 0,
  DEC_REPLACE = 1,
  DEC_MARK = 2,
  DEC_IGNORE_ALL = 3,
  DEC_REPLACE_ALL = 4,
  DEC_MARK_ALL = 5,
  DEC_ADD_USER = 6,
  DEC_ADD_FILE = 7,
  DEC_REPLACE_ADD_USER = 10,
  DEC_REPLACE_ADD_FILE = 11,
  DEC_REPLACE_ALL_ADD_USER = 13,
  DEC_REPLACE_ALL_ADD_FILE = 14,
  DEC_KNOWN = 15,           // automatic: a dictionary knows the word by now
  DEC_REPLACED_AGAIN = 16,  // automatic: an older replace-all on the same word
  DEC_MARKED_AGAIN = 17,    // automatic: an older mark-all on the same word
  DEC_REPLACE_ADD_USER_FORM = 20,  // as 10-14, the replacement added in another capitalization
  DEC_REPLACE_ADD_FILE_FORM = 21,
  DEC_REPLACE_ALL_ADD_USER_FORM = 23,
  DEC_REPLACE_ALL_ADD_FILE_FORM = 24,
  DECISION_CODES = 25
};

// What a decision puts in the word's place: the first text, which is the
// replacement, or the word with "QQ" after it.
enum class Puts { nothing, replacement, mark };

// Which text a decision adds to a dictionary.
enum class Adds {
  nothing,
  word,          // the word as it stands
  word_or_form,  // the word, or the form chosen in its place (the second text)
  replacement,   // the first text
  form,          // the second text: the replacement in another capitalization
};

// Which statistics count a decision.
enum class Counted { none, ignored, replaced, marked };

struct DecisionRule {
  bool used = false;
  Puts puts = Puts::nothing;
  Adds adds = Adds::nothing;
  EntryKind dictionary = EntryKind::base;  // where `adds` goes: user, file or extra
  DecisionCode later = DEC_NONE;  // the code it settles later occurrences of the word with
  bool all = false;        // covers later occurrences (through `later` or the extra dictionary)
  bool automatic = false;  // taken by the driver without asking
  Counted counted = Counted::none;
  DecisionCode adding_user = DEC_NONE, adding_file = DEC_NONE;  // the code when the replacement is added too
  DecisionCode as_form = DEC_NONE;  // the code when the form added differs from `adds`' text
  // The message line's wording: %w the word, %f the first text, %s the
  // second, %u the user dictionary, %d the file dictionary. Null for
  // automatic decisions.
  const char* log = nullptr;
};

// The rule of a code; an unused code has an empty rule.
const DecisionRule& decision_rule(DecisionCode code);

// Codes 0, 3, 6, 7 and 15 leave the text as it was.
bool changes_text(DecisionCode code);

// The text a decision added to a dictionary ("" when it adds none): the
// letters its LaTeX notation stands for, so the word counts in any notation.
std::string added_text(DecisionCode code, const std::string& word, const std::string& first, const std::string& second);

// The decision's log line for the message line.
std::string log_text(DecisionCode code, const std::string& word, const std::string& first, const std::string& second,
                     const std::string& user_dic, const std::string& file_dic);
