#include "lsp/word_commands.h"

#include <nlohmann/json.hpp>

#include "checker/adding_words.h"
#include "lsp/document_checks.h"
#include "lsp/methods.h"
#include "lsp/outgoing.h"
#include "lsp/server.h"
#include "lsp/uri.h"

using nlohmann::json;

namespace {

// A word as the command names it: its bytes, what it reads as (code page
// 437, as a dictionary looks it up), and the document it came from.
struct NamedWord {
  std::string uri, bytes, form;
  OpenDocument* doc = nullptr;
  bool foreign = false;  // a letter no dictionary can hold
};

NamedWord named_word(Server& s, const json& argument) {
  NamedWord w;
  w.uri = string_member(argument, "uri");
  w.bytes = string_member(argument, "word");
  if (w.bytes.empty()) throw RequestFailed{RpcError::invalid_params, "no word"};
  if (auto it = s.documents.find(w.uri); it != s.documents.end()) {
    w.doc = it->second.get();
    use_document(s, *w.doc);
  }
  TextLine read;
  decode_prose(w.doc ? notation(s.checker->reader) : Notation{Encoding::utf8}, w.bytes, read);
  w.foreign = holds_foreign_letter(Encoding::utf8, read);
  w.form = w.doc ? lookup_form(*s.checker, read.text) : read.text;
  return w;
}

// The engine learns of a word the table gained, and candidates asked
// before are forgotten.
void note_known(Server& s, const std::string& form) {
  note_added_word(s.checking.words->suggester, form.c_str());
  s.checking.words->known_candidates.clear();
}

bool refused_as_foreign(Server& s, const NamedWord& w) {
  if (!w.foreign) return false;
  tell_user(s, MessageType::warning,
            "\"" + w.bytes + "\" has letters that code page 437 lacks: no dictionary can hold it (ignore it instead)");
  return true;
}

void add_to_user(Server& s, const NamedWord& w) {
  if (refused_as_foreign(s, w)) return;
  std::string problem;
  const Admission a = admit_word(*s.checking.dict, w.form, EntryKind::user, problem);
  if (a == Admission::refused) return tell_user(s, MessageType::warning, "\"" + w.bytes + "\" is not added: " + problem);
  if (a == Admission::added) note_known(s, w.form);
  std::string message;
  if (!save_user_words(*s.checking.words, message)) tell_user(s, MessageType::error, message);
  check_word_again(s, w.form, "");
}

void add_to_file(Server& s, const NamedWord& w) {
  const std::string file_dic = w.doc ? w.doc->file_dic : file_dictionary_of(s, path_of_uri(w.uri));
  if (file_dic.empty()) return tell_user(s, MessageType::warning, "a document without a file has no file dictionary");
  if (refused_as_foreign(s, w)) return;
  FileDictionary& f = file_dictionary(s.file_dictionaries, *s.checking.session, file_dic);
  std::string message;
  if (!add_file_word(f, file_dic, w.form, message)) tell_user(s, MessageType::error, "\"" + w.bytes + "\" " + message);
  check_word_again(s, w.form, file_dic);
}

void ignore(Server& s, const NamedWord& w) {
  if (w.foreign) {
    s.accepted_foreign.insert(w.bytes);
  } else {
    std::string problem;
    const Admission a = admit_word(*s.checking.dict, w.form, EntryKind::extra, problem);
    if (a == Admission::refused) return tell_user(s, MessageType::warning, "\"" + w.bytes + "\" is not ignored: " + problem);
    if (a == Admission::added) s.ignored.insert(w.form), note_known(s, w.form);
  }
  check_word_again(s, w.form, "");
}

}  // namespace

json word_command(WordCommand c, const std::string& uri, const std::string& word) {
  for (const WordCommandName& n : WORD_COMMAND_NAMES)
    if (n.command == c)
      return {{"title", n.title + ("\"" + word + "\"") + n.title_after},
              {"command", n.name},
              {"arguments", {{{"uri", uri}, {"word", word}}}}};
  return nullptr;
}

json execute_command(Server& s, json& params) {
  const std::string& name = string_member(params, "command");
  const json& arguments = member(params, "arguments");
  if (!arguments.is_array() || arguments.empty())
    throw RequestFailed{RpcError::invalid_params, name + " takes the word's document and bytes"};
  for (const WordCommandName& n : WORD_COMMAND_NAMES) {
    if (name != n.name) continue;
    const NamedWord w = named_word(s, arguments[0]);
    switch (n.command) {
      case WordCommand::add_to_user: add_to_user(s, w); break;
      case WordCommand::add_to_file: add_to_file(s, w); break;
      case WordCommand::ignore: ignore(s, w); break;
    }
    return nullptr;
  }
  throw RequestFailed{RpcError::invalid_params, "no command " + name};
}
