#include "lsp/configuration.h"

#include <nlohmann/json.hpp>

#include "checker/adding_words.h"
#include "lsp/document_checks.h"
#include "lsp/methods.h"
#include "lsp/outgoing.h"
#include "lsp/server.h"

using nlohmann::json;

namespace {

bool same_scan(const ScanSettings& a, const ScanSettings& b) {
  return a.min_len == b.min_len && a.math_ignore == b.math_ignore && a.percent_ignore == b.percent_ignore;
}

// The dictionaries the settings name, in place of the session's; false
// (the session as it was) when they cannot be read.
bool read_dictionaries(Server& s) {
  CheckingSession next;
  std::string said;
  if (auto f = open_checking_session(next, s.settings.dictionary, s.settings.user_dictionary, said)) {
    tell_user(s, MessageType::error, "the dictionaries stay as they were: " + f->message);
    return false;
  }
  if (!said.empty()) tell_user(s, MessageType::warning, said);
  for (const std::string& w : s.ignored) {
    std::string problem;
    admit_word(*next.dict, w, EntryKind::extra, problem);
  }
  s.checking = std::move(next);
  return true;
}

void apply_settings(Server& s) {
  LspSettings next;
  std::string problems;
  for (const json* from : {&s.init_settings, &s.client_settings})
    if (const json* section = kavlin_section(*from)) read_settings(*section, next, problems);
  if (!may_write(s, next.user_dictionary)) {
    problems += (problems.empty() ? "" : "; ") + std::string("kavlin.userDictionary lies where the server does not write");
    next.user_dictionary = s.checking.user_named;
  }
  if (!problems.empty()) tell_user(s, MessageType::warning, problems);
  const ScanSettings scan_before = scan_settings(s);
  const Severity severity_before = s.settings.severity;
  s.settings = next;
  const bool named_anew = next.dictionary != s.checking.base_named || next.user_dictionary != s.checking.user_named;
  const bool read_anew = named_anew && read_dictionaries(s);
  if (named_anew && !read_anew) {
    s.settings.dictionary = s.checking.base_named;
    s.settings.user_dictionary = s.checking.user_named;
  }
  if (read_anew || !same_scan(scan_before, scan_settings(s))) {
    restart_checker(s);
    check_all_documents(s);
  } else if (severity_before != s.settings.severity) {
    for (auto& [uri, doc] : s.documents) doc->publish_due = true;
  }
}

}  // namespace

void take_settings(Server& s, const json& value, SettingsFrom from) {
  (from == SettingsFrom::initialization ? s.init_settings : s.client_settings) = value;
  apply_settings(s);
}

void ask_for_configuration(Server& s) {
  if (!s.client.configuration) return;
  s.asked_configuration.insert(ask(s, "workspace/configuration", {{"items", {{{"section", "kavlin"}}}}}));
}

void did_change_configuration(Server& s, json& params) {
  const json settings = params.is_object() ? params.value("settings", json()) : json();
  if (settings.is_object() && settings.contains("kavlin")) return take_settings(s, settings, SettingsFrom::client);
  ask_for_configuration(s);  // the client only says that something changed
}

void take_answer(Server& s, const json& m) {
  const json& id = m.at("id");
  if (!id.is_number_integer() || !s.asked_configuration.erase(id.get<std::int64_t>())) return;
  auto result = m.find("result");
  if (result == m.end() || !result->is_array() || result->empty() || !(*result)[0].is_object()) return;
  take_settings(s, (*result)[0], SettingsFrom::client);
}
