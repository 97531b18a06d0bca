#include "lsp/document_checks.h"

#include <cstring>
#include <strings.h>

#include "base/char_class.h"
#include "base/path_helpers.h"

namespace {

struct LanguageFormat {
  const char* language;
  Format format;
};
// The languages editors name; "text" is not among them, since Emacs names
// every buffer so whose mode it does not know, Markdown included.
constexpr LanguageFormat LANGUAGES[] = {
    {"plaintext", Format::text}, {"markdown", Format::markdown}, {"latex", Format::latex},
    {"tex", Format::latex},      {"plaintex", Format::latex},    {"html", Format::html},
    {"xhtml", Format::html},     {"xml", Format::xml},           {"nxml", Format::xml},
    {"xsl", Format::xml},        {"svg", Format::xml},           {"groff", Format::man},
    {"nroff", Format::man},      {"man", Format::man},           {"git-commit", Format::commit},
    {"gitcommit", Format::commit}, {"mail", Format::mail},       {"email", Format::mail},
    {"c", Format::c},            {"cpp", Format::c},             {"objective-c", Format::c},
    {"objective-cpp", Format::c}, {"java", Format::c},           {"csharp", Format::c},
    {"go", Format::c},           {"rust", Format::c},            {"swift", Format::c},
    {"kotlin", Format::c},       {"scala", Format::c},           {"dart", Format::c},
    {"javascript", Format::js},  {"javascriptreact", Format::js}, {"typescript", Format::js},
    {"typescriptreact", Format::js}, {"css", Format::css},       {"scss", Format::css},
    {"less", Format::css},       {"python", Format::python},     {"shellscript", Format::shell},
    {"sh", Format::shell},       {"bash", Format::shell},        {"perl", Format::perl},
    {"ruby", Format::ruby},      {"r", Format::script},          {"yaml", Format::script},
    {"toml", Format::script},    {"makefile", Format::script},   {"cmake", Format::script},
    {"dockerfile", Format::script},
};

std::string folded(std::string w) {
  for (char& c : w) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  return w;
}

DictTable* file_words_of(Server& s, const OpenDocument& doc) {
  if (doc.file_dic.empty()) return nullptr;
  return file_dictionary(s.file_dictionaries, *s.checking.session, doc.file_dic).words.get();
}

}  // namespace

bool may_write(const Server& s, const std::string& path) {
  if (s.writes_under.empty()) return true;
  if (path.find('/') == std::string::npos) return true;  // a name in the user's folder
  return lexically_normal(path).rfind(s.writes_under, 0) == 0;
}

ScanSettings scan_settings(const Server& s) {
  ScanSettings scan = s.checking.session->cfg.scan;
  if (s.settings.min_word_length) scan.min_len = *s.settings.min_word_length;
  if (s.settings.skip_math) scan.math_ignore = *s.settings.skip_math;
  if (s.settings.skip_comments) scan.percent_ignore = *s.settings.skip_comments;
  return scan;
}

void restart_checker(Server& s) {
  start_checker(*s.checker, scan_settings(s), s.checking.session->commands, *s.checking.dict);
  s.checker->accepted_foreign = &s.accepted_foreign;
}

Format format_of_document(std::string_view language, const std::string& path, std::string_view first_line) {
  for (const LanguageFormat& l : LANGUAGES)
    if (language.size() == std::strlen(l.language) && strncasecmp(language.data(), l.language, language.size()) == 0)
      return l.format;
  if (path.empty() || !name_implies_format(path)) return format_of_first_line(first_line, Format::text);
  return format_of_name(path);
}

void use_document(Server& s, OpenDocument& doc) { use_document(*s.checker, doc, file_words_of(s, doc)); }

void check_all_documents(Server& s) {
  for (auto& [uri, doc] : s.documents) {
    use_document(s, *doc);
    check_document(*s.checker, *doc);
    doc->publish_due = true;
  }
}

void check_word_again(Server& s, const std::string& form, const std::string& file_dic) {
  const std::string key = folded(form);
  for (auto& [uri, doc] : s.documents) {
    if (!file_dic.empty() && doc->file_dic != file_dic) continue;
    use_document(s, *doc);
    std::vector<std::uint32_t> lines;
    for (const UnknownWord& w : doc->unknowns)
      if ((lines.empty() || lines.back() != w.line) && folded(lookup_form(*s.checker, word_read_at(*s.checker, *doc, w))) == key)
        lines.push_back(w.line);
    if (lines.empty()) continue;
    const std::size_t before = doc->unknowns.size();
    check_lines_again(*s.checker, *doc, lines);
    doc->publish_due |= doc->unknowns.size() != before;  // a known word can only take unknown ones away
  }
}

// The file dictionary kavlin uses beside the file; none for a buffer
// without a file, for a dictionary itself, or where it would be the user
// dictionary.
std::string file_dictionary_of(const Server& s, const std::string& path) {
  if (path.empty()) return "";
  std::string ext;
  extension(path, ext);
  if (strcasecmp(ext.c_str(), "dic") == 0) return "";
  std::string name = file_dictionary_name(path);
  if (strcasecmp(base_name(name).c_str(), base_name(s.checking.session->user_dic).c_str()) == 0) return "";
  if (!may_write(s, name)) return "";
  return name;
}
