#include "scan/links.h"

#include <algorithm>

#include "test_support.h"

namespace {

// A line with its links between bars: "see |http://x.org|." is the line
// "see http://x.org." whose view keeps "see " and "." and blanks the rest.
struct Marked {
  std::string line, view;
};

Marked unmark(const char* marked) {
  Marked m;
  bool inside = false;
  for (const char* p = marked; *p; ++p) {
    if (*p == '|') {
      inside = !inside;
      continue;
    }
    m.line += *p;
    m.view += inside ? ' ' : *p;
  }
  return m;
}

struct LinkCase {
  const char* marked;
  bool latex = false;
};

void expect_blanked(const LinkCase& c) {
  const Marked m = unmark(c.marked);
  std::string view = m.line;
  const bool blanked = blank_links(view, c.latex);
  EXPECT_EQ(escaped(view), escaped(m.view)) << c.marked << (c.latex ? " (LaTeX)" : "");
  EXPECT_EQ(blanked, m.view != m.line) << c.marked;
  // The quick test never lets a line with a link go by.
  if (blanked) {
    EXPECT_TRUE(may_hold_links(m.line)) << c.marked;
  }
}

TEST(Links, Urls) {
  const LinkCase cases[] = {
      {"|http://example.com|"},
      {"|HTTP://EXAMPLE.COM/Index.html|"},
      {"see |https://example.com/path/to?q=1&lang=en#section-2|."},  // query and fragment; the period is the sentence's
      {"|ftp://ftp.example.org/pub/file.tar.gz|, |file:///etc/hosts|; |git+ssh://git@example.com/repo.git|!"},
      {"|svn+ssh://svn.example.org/trunk|?"},
      {"write to |mailto:someone@example.com|, please"},
      {"|news:comp.lang.c| |urn:isbn:0451450523| call |tel:+1-555-0100|: |data:text/plain;base64,SGVsbG8=|"},
      {"Visit |www.example.com|. Or |WWW.Example.COM/docs|"},
      {"(see |https://example.com/a_(b)|)"},  // the last ")" opens nothing in the URL
      {"|https://en.wikipedia.org/wiki/Foo_(bar)| and (|https://en.wikipedia.org/wiki/Foo_(bar)|)."},
      {"<|https://x.org|> \"|http://x.org/a|\" '|https://x.org|' `|www.x.org|`"},
      {"[the manual](|https://x.org/manual|) [|http://x.org/[1]|]"},
      {"href=\"|https://x.org/a|\">the link"},  // the closing quote ends the URL
      {"teh |http://x.org| teh"},
      {"|https://x.org/a,b;c|..."},  // punctuation inside stays the URL's
      {"|https://x.org/~me/caf\x82|"},  // code page 437 letters are a URL's too
      // Not URLs.
      {"http:// is how they begin, www. too, and www.-x"},
      {"the data: it says tel: nothing; news:"},
      {"1http://x.org"},  // a scheme begins with a letter
  };
  for (const LinkCase& c : cases) expect_blanked(c);
}

TEST(Links, EmailAddresses) {
  const LinkCase cases[] = {
      {"|user@example.com|"},
      {"mail |a_b%c-d+tag@mail-1.example.co.uk|."},
      {"<|first.last@example.org|> (|me@example.org|) \"|me@example.org|\", [|me@example.org|]"},
      {"Contact: |me@example.org|!"},
      // Not addresses.
      {"@param x, user@ me, a@b, a@b.c, user@host.123, user@10.0.0.1"},
      {"x@y..org @@@ user@.org a@b@c.org Jos\x82@example.com"},
  };
  for (const LinkCase& c : cases) expect_blanked(c);
}

TEST(Links, Paths) {
  const LinkCase cases[] = {
      {"|/usr/share| |/etc/passwd| |/.config| |/_x| |/~me|"},
      {"run |./build| from |../shared/data|"},
      {"in |~/.kavlin.dic| or |~name/notes.txt|"},
      {"|src/scan/scanner.cc| |tests/golden/latex| |a/b/c.txt| |src/scan/|"},
      {"see |docs/README.md| and |scan/links.cc|."},
      {"(|docs/README.md|) '|~/.kavlin.dic|' \"|/etc/passwd|\","},
      {"|/home/Jos\x82/notes|"},
      // Prose.
      {"and/or his/her input/output read/write km/h TCP/IP, either/or."},
      {"a / b, 1/2, //comment, a//b, caf\x82/men\x9a, 2.5/3.5"},
      {"about ~5 min, ~approx., and/or.Furthermore"},  // no blank after the period: no file's extension
  };
  for (const LinkCase& c : cases) expect_blanked(c);
}

// LaTeX's markup stays: the scanner reads it after the links are gone.
TEST(Links, LatexMarkupEndsALink) {
  const LinkCase cases[] = {
      {"see |http://x.org/a|%20b", true},
      {"see |http://x.org/a%20b|", false},
      {"\\href{|http://x.org|}{teh}", true},
      {"\\href{|http://x.org}{teh}|", false},  // in plain text the braces are the URL's
      {"\\url{|https://x.org/~me|}", true},  // a tie is no markup in a URL
      {"|me@x.org|\\\\ |/usr/share|\\relax |docs/a.tex|$x$", true},
      {"cost $|www.x.org|$", true},
      {"cost $www.x.org$", false},  // "$www" begins no URL
  };
  for (const LinkCase& c : cases) expect_blanked(c);
}

// Lines of any length, in one pass: runs of the characters that make links.
// Where two views first differ, so that a failure names a place, not a
// hundred thousand characters; npos for none.
std::size_t first_difference(const std::string& a, const std::string& b) {
  const auto [p, q] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return p == a.end() && q == b.end() ? std::string::npos : static_cast<std::size_t>(p - a.begin());
}

// Lines of any length, in one pass: runs of the characters that make links.
TEST(Links, LongLines) {
  struct Long {
    std::string line, view;
  };
  std::string www, names;
  for (int i = 0; i < 25000; ++i) www += "www.";
  for (int i = 0; i < 50000; ++i) names += "a/";
  const Long cases[] = {
      {std::string(100000, '/'), std::string(100000, '/')},
      {std::string(100000, '@'), std::string(100000, '@')},
      {www, std::string(99999, ' ') + "."},
      {names + "qq teh", std::string(100002, ' ') + " teh"},
      {"http://x.org/" + std::string(100000, '(') + std::string(100000, ')') + ").", std::string(200013, ' ') + ")."},
  };
  for (const Long& c : cases) {
    std::string view = c.line;
    EXPECT_EQ(blank_links(view, false), c.view != c.line);
    EXPECT_EQ(first_difference(view, c.view), std::string::npos) << escaped(c.line.substr(0, 20));
  }
}

TEST(Links, QuickTest) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"The value is known: nothing here, not even a URL.", false},
      {"read /etc", true},
      {"me@x", true},
      {"go to WWW.X.ORG", true},
      {"call tel:+1-555-0100", true},
      {"urn:isbn:0451450523", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(may_hold_links(text), expected) << text;
}

}  // namespace
