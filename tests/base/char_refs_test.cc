// Character references of HTML and XML documents: which bytes make one, and
// the names HTML writes characters with.
#include "base/char_refs.h"

#include <string>

#include "test_support.h"

namespace {

constexpr char32_t UNTOUCHED = 0xFFFFFFFF;

struct RefCase {
  const char* text;
  std::size_t length;  // 0: plain text
  char32_t cp;
};

void expect_reads(RefSyntax syntax, const RefCase& c) {
  char32_t cp = UNTOUCHED;
  EXPECT_EQ(char_reference(c.text, syntax, cp), c.length) << c.text;
  EXPECT_EQ(cp, c.length ? c.cp : UNTOUCHED) << c.text;
}

TEST(CharRefs, HtmlNamesAndNumbers) {
  const RefCase cases[] = {
      {"&eacute;", 8, 0xE9},
      {"&eacute", 7, 0xE9},  // a legacy name stands without ';'
      {"&eacute x", 7, 0xE9},
      {"&eacutesum&eacute;", 7, 0xE9},  // even where letters follow, as browsers show it
      {"&notin;", 7, 0x2209},
      {"&notin", 4, 0xAC},  // "&not" and "in"
      {"&notit;", 4, 0xAC},
      {"&ampx;", 4, '&'},
      {"&rsquo;", 7, 0x2019},
      {"&rsquo", 0, 0},  // not a legacy name
      {"&rsquo x", 0, 0},
      {"&Eacute;", 8, 0xC9},
      {"&EACUTE;", 0, 0},
      {"&AMP;", 5, '&'},
      {"&Amp;", 0, 0},
      {"&amp;amp;", 5, '&'},
      {"&frac12;", 8, 0xBD},  // digits in a name
      {"&Afr;", 5, 0x1D504},
      {"&nbsp;", 6, 0xA0},
      {"&#233;", 6, 0xE9},
      {"&#xE9;", 6, 0xE9},
      {"&#XE9;", 6, 0xE9},
      {"&#xe9;", 6, 0xE9},
      {"&#x1F600;x", 9, 0x1F600},
      {"&#0000065;", 10, 'A'},  // seven digits
      {"&#1114111;", 10, 0x10FFFF},
      {"&#x10FFFF;", 10, 0x10FFFF},
      {"&#146;", 6, 0x2019},  // the Windows-1252 apostrophe of "don&#146;t"
      {"&#x80;", 6, 0x20AC},
      {"&#x81;", 6, 0x81},  // Windows-1252 has none there
      {"&#x9F;", 6, 0x178},
      {"&#xA0;", 6, 0xA0},
  };
  for (const auto& c : cases) expect_reads(RefSyntax::html, c);
}

TEST(CharRefs, XmlKnowsFiveNamesAndTheNumbers) {
  const RefCase cases[] = {
      {"&apos;", 6, '\''}, {"&amp;", 5, '&'},  {"&lt;", 4, '<'},      {"&gt;", 4, '>'},
      {"&quot;", 6, '"'},  {"&#233;", 6, 0xE9}, {"&#x2019;", 8, 0x2019},
      {"&#146;", 6, 0x92},  // the number as it is
      {"&eacute;", 0, 0},  {"&nbsp;", 0, 0},    {"&lt", 0, 0},         {"&amp", 0, 0},
      {"&ampx;", 0, 0},    {"&AMP;", 0, 0},     {"&Apos;", 0, 0},
  };
  for (const auto& c : cases) expect_reads(RefSyntax::xml, c);
}

TEST(CharRefs, MalformedIsPlainTextInBoth) {
  const char* texts[] = {
      "&",          "&;",         "&#",         "&#;",         "&#x",        "&#x;",        "&#X;",
      "&#0;",       "&#x0;",      "&#0000000;", "&#xD800;",    "&#xDFFF;",   "&#55296;",    "&#1114112;",
      "&#x110000;", "&#9999999;", "&#xFFFFFF;", "&#00000065;",  // eight digits
      "&#x0000041;",  // seven hexadecimal digits
      "&#233",      "&#233 ;",    "&#23a;",     "&#xG;",       "&#-1;",      "&#+1;",       "&# 1;",
      "&unknownname;", "& amp;",  "&&amp;",     "&;amp;",      "&#&#233;",
  };
  for (RefSyntax syntax : {RefSyntax::html, RefSyntax::xml})
    for (const char* text : texts) expect_reads(syntax, {text, 0, 0});
}

// A reference ends within the text it is read from: what follows the
// view, here the rest of the literal, is not looked at.
TEST(CharRefs, EndsWithinTheText) {
  const std::pair<std::string_view, std::size_t> cases[] = {
      {std::string_view("&#233;", 5), 0}, {std::string_view("&#x41;", 5), 0},
      {std::string_view("&amp;", 4), 4},  // the legacy name
      {std::string_view("&rsquo;", 6), 0}, {std::string_view("&eacute;", 7), 7},
      {std::string_view("&eacute;", 4), 0},  // "eac" names nothing
      {std::string_view("&#", 1), 0},
  };
  for (const auto& [text, length] : cases) {
    char32_t cp = UNTOUCHED;
    EXPECT_EQ(char_reference(text, RefSyntax::html, cp), length) << text;
    EXPECT_EQ(char_reference(text, RefSyntax::xml, cp), 0u) << text;
  }
}

TEST(CharRefs, NameOfACodePoint) {
  const std::pair<char32_t, std::string_view> cases[] = {
      {0xE9, "eacute"},  {0xC9, "Eacute"},   {0x2019, "rsquo"}, {0xA0, "nbsp"},  {'&', "amp"},
      {'\'', "apos"},    {0x2026, "hellip"},  // HTML 4's name, not the shorter "mldr"
      {0xC5, "Aring"},   {0xA8, "uml"},       {0x3B5, "epsilon"}, {0x2102, "Copf"},  // shortest without one
      {0x1D504, "Afr"},  {'a', ""},          {'0', ""},          {0, ""},          {0xFFFF, ""},
      {0x10FFFF, ""},
  };
  for (const auto& [cp, name] : cases) EXPECT_EQ(char_reference_name(cp), name) << std::hex << static_cast<std::uint32_t>(cp);
}

// Every name given for a code point reads back as that code point.
TEST(CharRefs, NamesReadBack) {
  for (char32_t cp = 1; cp < 0x20000; ++cp) {
    std::string_view name = char_reference_name(cp);
    if (name.empty()) continue;
    std::string text = "&";
    text.append(name).push_back(';');
    char32_t back = 0;
    EXPECT_EQ(char_reference(text, RefSyntax::html, back), text.size()) << text;
    EXPECT_EQ(back, cp) << text;
  }
}

}  // namespace
