#include "scan/format.h"

#include <strings.h>

#include <string>

namespace {

struct Named {
  const char* name;
  Format format;
};

// File name extensions, compared in any case.
constexpr Named EXTENSIONS[] = {
    {"tex", Format::latex},      {"latex", Format::latex},    {"ltx", Format::latex},     {"dtx", Format::latex},
    {"sty", Format::latex},      {"cls", Format::latex},      {"md", Format::markdown},   {"markdown", Format::markdown},
    {"mdown", Format::markdown}, {"mkd", Format::markdown},   {"mkdn", Format::markdown}, {"mdwn", Format::markdown},
    {"mdtxt", Format::markdown}, {"mdtext", Format::markdown}, {"html", Format::html},     {"htm", Format::html},
    {"xhtml", Format::html},     {"xht", Format::html},       {"shtml", Format::html},    {"xml", Format::xml},
    {"svg", Format::xml},        {"xsl", Format::xml},        {"xslt", Format::xml},      {"docbook", Format::xml},
    {"dbk", Format::xml},        {"rss", Format::xml},        {"atom", Format::xml},      {"xsd", Format::xml},
    {"rdf", Format::xml},        {"opf", Format::xml},        {"ncx", Format::xml},       {"xlf", Format::xml},
    {"xliff", Format::xml},      {"plist", Format::xml},      {"kml", Format::xml},       {"gpx", Format::xml},
};

// What users and editors call the formats; the first of each is its own.
constexpr Named NAMES[] = {
    {"text", Format::text},         {"none", Format::text},  {"plain", Format::text}, {"txt", Format::text},
    {"url", Format::text},          {"tex", Format::latex},  {"latex", Format::latex}, {"md", Format::markdown},
    {"markdown", Format::markdown}, {"html", Format::html},  {"htm", Format::html},   {"xhtml", Format::html},
    {"xml", Format::xml},           {"sgml", Format::xml},
};

}  // namespace

const char* const FORMAT_NAMES = "text, tex, md, html or xml";

Format format_of_name(std::string_view name, Format otherwise) {
  std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return otherwise;
  const std::string ext(name.substr(dot + 1));
  for (const Named& e : EXTENSIONS)
    if (strcasecmp(ext.c_str(), e.name) == 0) return e.format;
  return otherwise;
}

Format choose_format(std::string_view name, std::optional<Format> named, bool latex_on, bool latex_off,
                     Format unnamed) {
  if (named) return *named;
  if (latex_on) return Format::latex;
  Format f = name == "-" ? unnamed : format_of_name(name, unnamed);
  return latex_off && f == Format::latex ? Format::text : f;
}

bool parse_format(std::string_view name, Format& out) {
  const std::string n(name);
  for (const Named& e : NAMES)
    if (strcasecmp(n.c_str(), e.name) == 0) {
      out = e.format;
      return true;
    }
  return false;
}

const char* format_name(Format f) {
  for (const Named& e : NAMES)
    if (e.format == f) return e.name;
  return "text";
}
