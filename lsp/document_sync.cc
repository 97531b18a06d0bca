// The documents the client opens, changes and closes: each is checked as it
// opens, and an edit checks again only what it changed.
#include "lsp/document_checks.h"
#include "lsp/methods.h"
#include "lsp/outgoing.h"
#include "lsp/server.h"
#include "lsp/uri.h"

using nlohmann::json;

namespace {

OpenDocument& open_document(Server& s, const json& identifier) {
  const std::string& uri = string_member(identifier, "uri");
  auto it = s.documents.find(uri);
  if (it == s.documents.end()) throw RequestFailed{RpcError::invalid_params, uri + " is not open"};
  return *it->second;
}

std::int64_t version_of(const json& identifier) {
  auto v = identifier.find("version");
  return v != identifier.end() && v->is_number_integer() ? v->get<std::int64_t>() : 0;
}

void warn_of_file_dictionary(Server& s, const OpenDocument& doc, bool was_read) {
  if (doc.file_dic.empty() || was_read) return;
  const std::string& problem = file_dictionary(s.file_dictionaries, *s.checking.session, doc.file_dic).problem;
  if (!problem.empty()) tell_user(s, MessageType::warning, doc.file_dic + " is not used: " + problem);
}

}  // namespace

void did_open(Server& s, json& params) {
  json& item = const_cast<json&>(member(params, "textDocument"));
  auto doc = std::make_unique<OpenDocument>();
  doc->uri = string_member(item, "uri");
  doc->path = path_of_uri(doc->uri);
  if (auto language = item.find("languageId"); language != item.end() && language->is_string())
    doc->language = language->get<std::string>();
  doc->version = version_of(item);
  string_member(item, "text");
  const std::string& text = item["text"].get_ref<const std::string&>();
  doc->format = format_of_document(doc->language, doc->path, std::string_view(text).substr(0, text.find('\n')));
  doc->file_dic = file_dictionary_of(s, doc->path);
  set_text(doc->text, std::move(item["text"].get_ref<std::string&>()));
  const bool was_read = s.file_dictionaries.count(doc->file_dic) > 0;
  use_document(s, *doc);
  warn_of_file_dictionary(s, *doc, was_read);
  check_document(*s.checker, *doc);
  doc->publish_due = true;
  s.documents[doc->uri] = std::move(doc);
}

void did_change(Server& s, json& params) {
  OpenDocument& doc = open_document(s, member(params, "textDocument"));
  const json& changes = member(params, "contentChanges");
  if (!changes.is_array()) throw RequestFailed{RpcError::invalid_params, "contentChanges is no array"};
  use_document(s, doc);
  for (const json& change : changes) {
    const std::string& text = string_member(change, "text");
    LineSplice splice;
    if (auto range = change.find("range"); range != change.end() && !range->is_null()) {
      std::size_t from = offset_at(doc, s.encoding, member(*range, "start"));
      std::size_t to = offset_at(doc, s.encoding, member(*range, "end"));
      if (from > to) std::swap(from, to);
      splice = replace_bytes(doc.text, from, to, text);
    } else {
      splice = replace_all(doc.text, text);
    }
    check_change(*s.checker, doc, splice);
  }
  check_noted(*s.checker, doc);
  doc.version = version_of(member(params, "textDocument"));
  doc.publish_due = true;
}

void did_save(Server& s, json& params) { open_document(s, member(params, "textDocument")); }

void did_close(Server& s, json& params) {
  const std::string uri = string_member(member(params, "textDocument"), "uri");
  auto it = s.documents.find(uri);
  if (it == s.documents.end()) return;
  const std::string file_dic = it->second->file_dic;
  ScanContext& sc = s.checker->reader.sc;
  if (sc.definitions == &it->second->definitions) sc.definitions = &s.checker->reader.definitions;  // no dangling table
  s.documents.erase(it);
  notify(s, "textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
  // Read again when a document uses it next: kavlin may have saved words meanwhile.
  for (const auto& [other, doc] : s.documents)
    if (doc->file_dic == file_dic) return;
  s.file_dictionaries.erase(file_dic);
}
