// The code actions of the unknown words in a range: the likeliest
// replacements as edits, then the word's commands.
#include <algorithm>

#include "lsp/diagnostics.h"
#include "lsp/document_checks.h"
#include "lsp/methods.h"
#include "lsp/server.h"
#include "lsp/word_commands.h"
#include "word/legitimacy.h"

using nlohmann::json;

namespace {

constexpr std::size_t MAX_REPLACEMENTS_OFFERED = 8;
constexpr std::size_t MAX_WORDS_ACTED_ON = 10;  // in one range

struct Place {
  std::uint32_t line = 0;
  std::size_t byte = 0;
};
bool before(const Place& a, const Place& b) { return a.line < b.line || (a.line == b.line && a.byte < b.byte); }

Place place_at(const OpenDocument& doc, PositionEncoding e, const json& position) {
  const std::size_t offset = offset_at(doc, e, position);
  auto it = std::upper_bound(doc.text.starts.begin(), doc.text.starts.end(), static_cast<std::uint32_t>(offset));
  const auto line = static_cast<std::uint32_t>(it - doc.text.starts.begin() - 1);
  return {line, offset - doc.text.starts[line]};
}

// Unknown words the range touches (a cursor at either end of one, too).
std::vector<const UnknownWord*> words_in(const OpenDocument& doc, Place from, Place to) {
  if (before(to, from)) std::swap(from, to);
  std::vector<const UnknownWord*> found;
  auto it = std::lower_bound(doc.unknowns.begin(), doc.unknowns.end(), from.line,
                             [](const UnknownWord& w, std::uint32_t line) { return w.line < line; });
  for (; it != doc.unknowns.end() && it->line <= to.line && found.size() < MAX_WORDS_ACTED_ON; ++it)
    if (!before({it->line, it->to}, from) && !before(to, {it->line, it->from})) found.push_back(&*it);
  return found;
}

bool quickfix_wanted(const json& params) {
  auto context = params.find("context");
  if (context == params.end() || !context->is_object()) return true;
  auto only = context->find("only");
  if (only == context->end() || !only->is_array()) return true;
  for (const json& kind : *only)
    if (kind == "quickfix" || kind == "") return true;
  return false;
}

// The replacements of a word, best first, as its document writes them.
std::vector<std::string> replacements(Server& s, const OpenDocument& doc, const UnknownWord& w) {
  const std::string read = word_read_at(*s.checker, doc, w);
  if (read.size() > static_cast<std::size_t>(MAX_WORD_LEN) ||
      read.find(static_cast<char>(FOREIGN_LETTER)) != std::string::npos)
    return {};
  PipeChecker& p = *s.checking.words;
  p.doc.sc.settings.tex_mode = doc.format == Format::latex;  // the candidates of a word with LaTeX notation keep it
  std::vector<std::string> words = pipe_candidates(p, read.c_str());
  if (words.size() > MAX_REPLACEMENTS_OFFERED) words.resize(MAX_REPLACEMENTS_OFFERED);
  const std::string raw(word_bytes(doc, w));
  for (std::string& c : words) c = encode_text(notation(s.checker->reader), c, read, raw);
  return words;
}

void add_actions(Server& s, const OpenDocument& doc, const UnknownWord& w, bool& preferred_given, json& actions) {
  const json diagnostic = diagnostic_of(doc, w, s.encoding, s.settings.severity);
  const std::string word(word_bytes(doc, w));
  if (s.client.code_action_literals) {
    for (const std::string& r : replacements(s, doc, w)) {
      json edit = {{"range", diagnostic["range"]}, {"newText", r}};
      actions.push_back({{"title", "Replace with \"" + r + "\""},
                         {"kind", "quickfix"},
                         {"diagnostics", {diagnostic}},
                         {"isPreferred", !preferred_given},
                         {"edit", {{"changes", {{doc.uri, {edit}}}}}}});
      preferred_given = true;
    }
  }
  for (const WordCommandName& n : WORD_COMMAND_NAMES) {
    if (n.command == WordCommand::add_to_file && doc.file_dic.empty()) continue;
    json command = word_command(n.command, doc.uri, word);
    if (!s.client.code_action_literals) {
      actions.push_back(command);
      continue;
    }
    actions.push_back({{"title", command["title"]}, {"kind", "quickfix"}, {"diagnostics", {diagnostic}}, {"command", command}});
  }
}

}  // namespace

json code_action(Server& s, json& params) {
  const json& item = member(params, "textDocument");
  auto it = s.documents.find(string_member(item, "uri"));
  if (it == s.documents.end()) return json::array();
  OpenDocument& doc = *it->second;
  json actions = json::array();
  if (!quickfix_wanted(params)) return actions;
  const json& range = member(params, "range");
  const Place from = place_at(doc, s.encoding, member(range, "start"));
  const Place to = place_at(doc, s.encoding, member(range, "end"));
  use_document(s, doc);
  bool preferred_given = false;
  for (const UnknownWord* w : words_in(doc, from, to)) add_actions(s, doc, *w, preferred_given, actions);
  return actions;
}
