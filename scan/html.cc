#include "scan/html.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

using In = HtmlState::In;
using TagPart = HtmlState::TagPart;

// Elements whose text is code, not prose; in HTML, script and style hold
// raw text that only their end tag ends.
constexpr std::string_view CODE_ELEMENTS[] = {"code", "pre", "kbd", "samp", "var", "tt", "listing", "xmp", "math"};
// XML vocabularies name their code otherwise (DocBook above all); their
// scripts and styles are ordinary elements there.
constexpr std::string_view XML_CODE_ELEMENTS[] = {
    "script",      "style",        "programlisting", "screen",   "literal",  "command",   "filename",
    "option",      "userinput",    "computeroutput", "varname",  "function", "parameter", "envar",
    "constant",    "classname",    "methodname",     "systemitem", "uri",    "email",     "markup",
    "sgmltag",     "tag",          "replaceable",    "type",     "returnvalue", "symbol",  "token"};
constexpr std::string_view RAW_TEXT_ELEMENTS[] = {"script", "style"};
// Attributes whose values are read by people.
constexpr std::string_view PROSE_ATTRIBUTES[] = {"alt",        "title",           "placeholder", "aria-label",
                                            "label",      "aria-description", "aria-placeholder", "summary",
                                            "aria-roledescription", "aria-valuetext"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return !is_space(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\''; }

// A name kept as read against one of ours: HTML's names in any case, XML's exact.
bool is_named(const HtmlState& s, const char* kept, int len, std::string_view name) {
  if (static_cast<int>(name.size()) != len) return false;
  return s.xml ? std::memcmp(kept, name.data(), name.size()) == 0 : strncasecmp(kept, name.data(), name.size()) == 0;
}

template <std::size_t N>
bool tag_among(const HtmlState& s, const std::string_view (&names)[N]) {
  for (std::string_view n : names)
    if (is_named(s, s.tag, s.tag_len, n)) return true;
  return false;
}

bool is_code_element(const HtmlState& s) { return s.xml ? tag_among(s, XML_CODE_ELEMENTS) : tag_among(s, CODE_ELEMENTS); }
bool is_raw_text_element(const HtmlState& s) { return !s.xml && tag_among(s, RAW_TEXT_ELEMENTS); }
bool is_meta(const HtmlState& s) { return is_named(s, s.tag, s.tag_len, "meta"); }
bool attribute_is(const HtmlState& s, std::string_view name) { return is_named(s, s.attribute, s.attribute_len, name); }

bool is_prose_attribute(const HtmlState& s) {
  if (s.closing) return false;
  for (std::string_view n : PROSE_ATTRIBUTES)
    if (attribute_is(s, n)) return true;
  return is_meta(s) && attribute_is(s, "content") && s.description;
}

void keep_char(char* kept, int& len, char c) {
  if (len < HTML_NAME_MAX) kept[len] = c, kept[len + 1] = 0;
  ++len;  // a longer name matches none of ours
}

// One place the tag reader is at, for the byte b[i]; returns where it goes on.
struct TagReader {
  HtmlState& s;
  std::string_view b;
  std::uint32_t base;
  ProseRuns& prose;
  std::size_t value_from = 0;
};

void end_of_tag(TagReader& r) {
  HtmlState& s = r.s;
  if (is_meta(s) && s.description && s.content_from >= 0)
    r.prose.add(static_cast<std::uint32_t>(s.content_from), static_cast<std::uint32_t>(s.content_to));
  s.in = In::text;
  if (s.self_closing) return;
  if (!s.closing && is_raw_text_element(s)) {
    std::memcpy(s.raw_end, s.tag, sizeof s.raw_end);
    s.in = In::raw_text;
  } else if (is_code_element(s)) {
    if (!s.closing) ++s.code_depth;
    else if (s.code_depth > 0) --s.code_depth;
  }
}

void start_value(TagReader& r, std::size_t from) {
  HtmlState& s = r.s;
  s.part = TagPart::value;
  s.prose_value = is_prose_attribute(s);
  r.value_from = from;
}

// The value read from value_from up to `to`, which ends it when `ends`.
void take_value(TagReader& r, std::size_t to, bool ends) {
  HtmlState& s = r.s;
  const std::uint32_t from = r.base + static_cast<std::uint32_t>(r.value_from), end = r.base + static_cast<std::uint32_t>(to);
  if (s.prose_value) r.prose.add(from, end);
  if (is_meta(s) && attribute_is(s, "name") && ends)
    s.description = to - r.value_from == 11 && strncasecmp(r.b.data() + r.value_from, "description", 11) == 0;
  if (is_meta(s) && attribute_is(s, "content") && !s.description && ends) s.content_from = from, s.content_to = end;
  if (ends) s.part = TagPart::between;
}

// Reads tag bytes from i; returns where the text after the tag begins, or
// the end of the bytes.
std::size_t read_tag(TagReader& r, std::size_t i) {
  HtmlState& s = r.s;
  const std::string_view b = r.b;
  r.value_from = i;
  while (i < b.size() && s.in == In::tag) {
    const char c = b[i];
    switch (s.part) {
      case TagPart::name:
        if (is_name_char(c)) keep_char(s.tag, s.tag_len, c), ++i;
        else s.part = TagPart::between;
        break;
      case TagPart::between:
        if (c == '>') end_of_tag(r);
        else if (c == '/') s.self_closing = i + 1 < b.size() && b[i + 1] == '>';
        else if (!is_space(c)) s.part = TagPart::attribute, s.attribute_len = 0, s.attribute[0] = 0, s.self_closing = false;
        if (s.part != TagPart::attribute) ++i;
        break;
      case TagPart::attribute:
        if (is_name_char(c) || c == '"' || c == '\'' || c == '<') keep_char(s.attribute, s.attribute_len, c), ++i;
        else s.part = TagPart::after_attribute;
        break;
      case TagPart::after_attribute:
        if (c == '=') s.part = TagPart::before_value, ++i;
        else if (is_space(c)) ++i;
        else s.part = TagPart::between;
        break;
      case TagPart::before_value:
        if (is_space(c)) ++i;
        else if (c == '>') s.part = TagPart::between;
        else if (c == '"' || c == '\'') s.quote = c, start_value(r, ++i);
        else s.quote = 0, start_value(r, i);
        break;
      case TagPart::value: {
        std::size_t end = i;
        if (s.quote) {
          const void* q = std::memchr(b.data() + i, s.quote, b.size() - i);
          end = q ? static_cast<const char*>(q) - b.data() : b.size();
        } else {
          while (end < b.size() && !is_space(b[end]) && b[end] != '>') ++end;
        }
        const bool ends = end < b.size();
        take_value(r, end, ends);
        i = end + (ends && s.quote ? 1 : 0);
        break;
      }
    }
  }
  return i;
}

// A '<' at b[i] that opens markup: what it opens, and where the markup's
// own bytes go on; false when it is text.
bool opens_markup(HtmlState& s, std::string_view b, std::size_t i, std::uint32_t line, std::size_t& next) {
  const std::string_view rest = b.substr(i);
  const char c = rest.size() > 1 ? rest[1] : 0;
  if (is_letter(c) || (c == '/' && rest.size() > 2 && is_letter(rest[2]))) {
    s.in = In::tag;
    s.part = TagPart::name;
    s.closing = c == '/';
    s.tag_len = 0;
    s.tag[0] = 0;
    s.description = s.self_closing = false;
    next = i + (s.closing ? 2 : 1);
  } else if (rest.substr(0, 4) == "<!--") {
    s.in = In::comment, next = i + 4;
  } else if (rest.substr(0, 9) == "<![CDATA[") {
    s.in = In::cdata, next = i + 9;
  } else if (c == '!') {
    s.in = In::declaration, next = i + 2;
  } else if (c == '?') {
    s.in = In::instruction, next = i + 2;
  } else {
    return false;
  }
  s.opened_line = line;
  return true;
}

// The end of the raw text of s.raw_end from i: where its end tag begins.
std::size_t raw_text_end(const HtmlState& s, std::string_view b, std::size_t i) {
  const std::size_t len = std::strlen(s.raw_end);
  for (std::size_t at = b.find("</", i); at != std::string_view::npos; at = b.find("</", at + 2)) {
    std::size_t after = at + 2 + len;
    if (after <= b.size() && strncasecmp(b.data() + at + 2, s.raw_end, len) == 0 &&
        (after == b.size() || is_space(b[after]) || b[after] == '>' || b[after] == '/'))
      return at;
  }
  return std::string_view::npos;
}

// Markup that only its closing text ends: where it is found, past it.
std::size_t skip_to(HtmlState& s, std::string_view b, std::size_t i, std::string_view closing) {
  std::size_t at = b.find(closing, i);
  if (at == std::string_view::npos) return b.size();
  s.in = In::text;
  return at + closing.size();
}

}  // namespace

void start_html(HtmlState& s, bool xml) {
  s = HtmlState{};
  s.xml = xml;
}

void mark_html(HtmlState& s, std::string_view b, std::uint32_t base, std::uint32_t line, ProseRuns& prose) {
  s.content_from = s.content_to = -1;  // offsets of an earlier call are not this one's
  TagReader tags{s, b, base, prose};
  std::size_t i = 0;
  while (i < b.size()) {
    switch (s.in) {
      case In::text: {
        const void* lt = std::memchr(b.data() + i, '<', b.size() - i);
        const std::size_t at = lt ? static_cast<const char*>(lt) - b.data() : b.size();
        std::size_t next = at;
        const bool markup = at < b.size() && opens_markup(s, b, at, line, next);
        const std::size_t end = markup ? at : std::min(at + 1, b.size());  // a '<' that opens nothing is text
        if (s.code_depth == 0) prose.add(base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(end));
        i = markup ? next : end;
        break;
      }
      case In::tag: i = read_tag(tags, i); break;
      case In::comment: i = skip_to(s, b, i, "-->"); break;
      case In::cdata: i = skip_to(s, b, i, "]]>"); break;
      case In::instruction: i = skip_to(s, b, i, s.xml ? "?>" : ">"); break;
      case In::declaration: i = skip_to(s, b, i, ">"); break;
      case In::raw_text: {
        std::size_t end = raw_text_end(s, b, i);
        if (end == std::string_view::npos) {
          i = b.size();
        } else {
          s.in = In::text;
          i = end;
        }
        break;
      }
    }
  }
}

bool html_left_open(const HtmlState& s, char (&out)[HTML_NAME_MAX + 16]) {
  switch (s.in) {
    case In::text: return false;
    case In::comment: std::snprintf(out, sizeof out, "<!--"); break;
    case In::cdata: std::snprintf(out, sizeof out, "<![CDATA["); break;
    case In::instruction: std::snprintf(out, sizeof out, "<?"); break;
    case In::declaration: std::snprintf(out, sizeof out, "<!"); break;
    case In::tag: std::snprintf(out, sizeof out, "<%s%s", s.closing ? "/" : "", s.tag); break;
    case In::raw_text: std::snprintf(out, sizeof out, "<%s>", s.raw_end); break;
  }
  return true;
}
