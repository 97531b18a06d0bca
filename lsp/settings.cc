#include "lsp/settings.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

struct SeverityName {
  const char* name;
  Severity severity;
};
constexpr SeverityName SEVERITY_NAMES[] = {
    {"error", Severity::error},
    {"warning", Severity::warning},
    {"information", Severity::information},
    {"info", Severity::information},
    {"hint", Severity::hint},
};

void wrong(std::string& problems, const std::string& key, const std::string& what) {
  if (!problems.empty()) problems += "; ";
  problems += "kavlin." + key + " " + what;
}

void read_string(const json& o, const char* key, std::string& to, std::string& problems) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return;
  if (!it->is_string()) return wrong(problems, key, "is not a string");
  to = it->get<std::string>();
}

void read_flag(const json& o, const char* key, const char* shown, std::optional<bool>& to, std::string& problems) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return;
  if (!it->is_boolean()) return wrong(problems, shown, "is not true or false");
  to = it->get<bool>();
}

void read_length(const json& o, LspSettings& s, std::string& problems) {
  auto it = o.find("minWordLength");
  if (it == o.end() || it->is_null()) return;
  if (!it->is_number_integer() || it->get<std::int64_t>() < 2 || it->get<std::int64_t>() > 9)
    return wrong(problems, "minWordLength", "is not a whole number from 2 to 9");
  s.min_word_length = static_cast<int>(it->get<std::int64_t>());
}

void read_severity(const json& o, LspSettings& s, std::string& problems) {
  std::string name;
  read_string(o, "severity", name, problems);
  if (!name.empty() && !parse_severity(name, s.severity))
    wrong(problems, "severity", "is not error, warning, information or hint");
}

}  // namespace

const json* kavlin_section(const json& v) {
  if (!v.is_object()) return nullptr;
  auto it = v.find("kavlin");
  if (it == v.end()) return &v;
  return it->is_object() ? &*it : nullptr;
}

bool parse_severity(const std::string& name, Severity& s) {
  for (const SeverityName& n : SEVERITY_NAMES)
    if (name == n.name) {
      s = n.severity;
      return true;
    }
  return false;
}

void read_settings(const json& o, LspSettings& s, std::string& problems) {
  if (!o.is_object()) return;
  read_string(o, "dictionary", s.dictionary, problems);
  read_string(o, "userDictionary", s.user_dictionary, problems);
  read_length(o, s, problems);
  read_severity(o, s, problems);
  auto latex = o.find("latex");
  if (latex == o.end() || latex->is_null()) return;
  if (!latex->is_object()) return wrong(problems, "latex", "is not an object");
  read_flag(*latex, "skipMath", "latex.skipMath", s.skip_math, problems);
  read_flag(*latex, "skipComments", "latex.skipComments", s.skip_comments, problems);
}
