#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

struct Server;
struct OpenDocument;

// What the code actions of an unknown word ask the server to do with it
// (workspace/executeCommand, with {"uri", "word"}: the document and the
// word's bytes there).
enum class WordCommand { add_to_user, add_to_file, ignore };

struct WordCommandName {
  WordCommand command;
  const char* name;
  const char* title;  // before the quoted word, and after it
  const char* title_after;
};
constexpr WordCommandName WORD_COMMAND_NAMES[] = {
    {WordCommand::add_to_user, "kavlin.addToUserDictionary", "Add ", " to the user dictionary"},
    {WordCommand::add_to_file, "kavlin.addToFileDictionary", "Add ", " to this document's dictionary"},
    {WordCommand::ignore, "kavlin.ignoreWord", "Ignore ", " in this session"},
};

// The Command object of `c` for a word of a document.
nlohmann::json word_command(WordCommand c, const std::string& uri, const std::string& word);
