// Each format reads the words its writers mean as prose and no other: a
// misspelling planted in every construct it checks is found, one planted
// in every construct it skips is not.
#include <memory>

#include "dict/edit.h"
#include "planted_fixture.h"
#include "scan/document.h"
#include "test_support.h"

namespace {

using Formats = PlantedFixture;

TEST_F(Formats, MisspellingsInProseAreFound) {
  const Planted cases[] = {
      {"a.md", "# A qqzx heading\n"},
      {"a.md", "Setext qqzx\n======\n"},
      {"a.md", "- a qqzx item\n- [ ] a qqzx task\n"},
      {"a.md", "1. first\n2. qqzx\n"},
      {"a.md", "| a | b |\n|---|---|\n| x | qqzx |\n"},
      {"a.md", "See [the qqzx page](https://example.org/page).\n"},
      {"a.md", "![a qqzx logo](logo.png)\n"},
      {"a.md", "[text](https://example.org \"a qqzx title\")\n"},
      {"a.md", "[text][ref]\n\n[ref]: https://example.org \"a qqzx title\"\n"},
      {"a.md", "Some *qqzx* and __qqzx__ and ~~qqzx~~.\n"},
      {"a.md", "> quoted qqzx\n> > deeper\n"},
      {"a.md", "<p align=\"center\">qqzx between tags</p>\n"},
      {"a.md", "Fish &amp; qqzx.\n"},
      {"a.md", "- item\n\n  the item's second paragraph: qqzx\n"},
      {"a.md", "- item\n  continued with an indent: qqzx\n"},
      {"a.html", "<html><body><p>A qqzx paragraph</p></body></html>\n"},
      {"a.html", "<img src=\"a.png\" alt=\"a qqzx image\">\n"},
      {"a.html", "<a href=\"x.html\" title='a qqzx link'>x</a>\n"},
      {"a.html", "<input placeholder=qqzx aria-label=\"qqzx\">\n"},
      {"a.html", "<meta name=\"description\" content=\"a qqzx page\">\n"},
      {"a.html", "<meta content=\"a qqzx page\" name=\"description\">\n"},
      {"a.html", "<p>Fish &amp; qqzx, &eacute;t&eacute; qqzx</p>\n"},
      {"a.html", "<p>after <code>code</code> qqzx</p>\n"},
      {"a.html", "<p\nclass=\"x\">qqzx on the line after a tag's name</p>\n"},
      {"a.html", "<p>3 &lt; 4 qqzx</p>\n"},
      {"a.xml", "<doc><para>A qqzx para</para></doc>\n"},
      {"a.xml", "<doc><![CDATA[skipped]]> qqzx</doc>\n"},
      {"a.svg", "<svg><title>qqzx</title></svg>\n"},
      {"a.txt", "plain qqzx text beside https://example.org/qqzy\n"},
      {"a.c", "/* a qqzx comment */ int x;\n"},
      {"a.c", "int x; // qqzx\n"},
      {"a.c", "/*\n * qqzx on a later line\n */\n"},
      {"a.h", "/** Returns the qqzx. @param n the count */\n"},
      {"a.c", "puts(\"a qqzx message\\n\");\n"},
      {"a.c", "printf(\"%s: qqzx %d\\n\", a, b);\n"},
      {"a.c", "puts(\"\\tqqzx\");\n"},
      {"a.cc", "auto s = R\"x(a \"qqzx\" raw)x\";\n"},
      {"a.py", "def f():\n    \"\"\"A qqzx docstring.\n\n    More.\n    \"\"\"\n"},
      {"a.py", "x = 1  # a qqzx comment\n"},
      {"a.py", "print(f'{name} has qqzx')\n"},
      {"a.py", "s = r'\\d\\' qqzx'\n"},
      {"a.sh", "echo \"a qqzx $HOME\"  # done\n"},
      {"a.sh", "cat <<EOF\nqqzx in a heredoc\nEOF\n"},
      {"a.sh", "ls # qqzx\n"},
      {"run", "#!/bin/sh\n# a qqzx comment\n"},
      {"a.js", "const s = `a ${x} qqzx`; // ok\n"},
      {"a.ts", "let s: string = 'qqzx';\n"},
      {"a.rs", "/// A qqzx doc comment\nfn f() {}\n"},
      {"a.go", "s := `raw qqzx`\n"},
      {"a.css", "/* qqzx */ a { color: red }\n"},
      {"a.yaml", "# a qqzx comment\nkey: value\n"},
      {"Makefile", "all: # qqzx\n"},
      {"a.pl", "=head1 NAME\n\nqqzx in POD\n\n=cut\n"},
      {"a.rb", "puts \"a qqzx #{x}\"\n"},
      {"a.py", "# a well-qqzx idea - or qqzx\n"},
  };
  for (const Planted& c : cases) EXPECT_TRUE(finds(c.name, c.text)) << c.name << ": " << c.text;
}

TEST_F(Formats, MisspellingsOutsideProseAreNot) {
  const Planted cases[] = {
      {"a.md", "```\nqqzx in a fence\n```\n"},
      {"a.md", "~~~ python\nqqzx\n~~~\n"},
      {"a.md", "text\n\n    qqzx indented code\n"},
      {"a.md", "Some `qqzx` code.\n"},
      {"a.md", "[text](https://example.org/qqzx)\n"},
      {"a.md", "![alt](images/qqzx.png)\n"},
      {"a.md", "[ref]: https://example.org/qqzx\n"},
      {"a.md", "---\ntitle: qqzx\n---\ntext\n"},
      {"a.md", "+++\ntitle = \"qqzx\"\n+++\ntext\n"},
      {"a.md", "<!-- qqzx -->\n"},
      {"a.md", "text <span class=\"qqzx\">x</span>\n"},
      {"a.md", "<https://example.org/qqzx>\n"},
      {"a.md", "Visit www.qqzx.org or https://qqzx.example.org.\n"},
      {"a.md", "Mail qqzx@example.org.\n"},
      {"a.md", "Press <kbd>qqzx</kbd>.\n"},
      {"a.html", "<p class=\"qqzx\" id=qqzx>x</p>\n"},
      {"a.html", "<script>var qqzx = 1; if (a < b) {}</script>\n"},
      {"a.html", "<style>.qqzx { color: red }</style>\n"},
      {"a.html", "<pre>qqzx</pre><code>qqzx</code><kbd>qqzx</kbd><samp>qqzx</samp><var>qqzx</var>\n"},
      {"a.html", "<!-- qqzx -->\n"},
      {"a.html", "<!DOCTYPE qqzx>\n"},
      {"a.html", "<?qqzx?>\n"},
      {"a.html", "<script>\nqqzx\n</script>\n"},
      {"a.html", "<!--\nqqzx\n-->\n"},
      {"a.xml", "<?xml version=\"1.0\"?><!-- qqzx --><doc x=\"qqzx\"/>\n"},
      {"a.xml", "<doc><![CDATA[ qqzx ]]></doc>\n"},
      {"a.docbook", "<para><programlisting>qqzx</programlisting></para>\n"},
      {"a.txt", "see https://example.org/qqzx, ftp://qqzx.org or www.qqzx.com\n"},
      {"a.txt", "write to qqzx@example.org or <qqzx.qqzy@example.co.uk>.\n"},
      {"a.txt", "in /usr/share/qqzx, ./qqzx/build, ~/.qqzx, src/qqzx/a.cc and docs/qqzx.md\n"},
      {"a.tex", "see http://example.org/qqzx for more\n"},
      {"a.c", "int qqzx = 1;\n"},
      {"a.c", "#include <qqzx.h>\n"},
      {"a.c", "/* `qqzx` and {@link qqzx} and @qqzx */\n"},
      {"a.c", "x = 'q'; y = '\\n'; qqzx();\n"},
      {"a.py", "import qqzx\n"},
      {"a.py", "x = f'{qqzx}' + '{qqzx:>8}'.format(**d)\n"},
      {"a.py", "open(name, 'qqzx_mode')\n"},
      {"a.py", "print('%(qqzx)s' % d)\n"},
      {"a.sh", "echo \"$qqzx ${qqzx} $(qqzx)\"\n"},
      {"a.sh", "echo a#qqzx ${#qqzx}\n"},
      {"a.rb", "puts \"#{qqzx}\"\n"},
      {"a.js", "const s = `${qqzx}`; x = /qqzx/g.test(s);\n"},
      {"a.pl", "my $qqzx = 1; s/qqzx/x/g;\n"},
      {"a.py", "# -qqzx is -x -q; --qqzx-all as well\nusage = 'prog [--qqzx]'\n"},
  };
  for (const Planted& c : cases) EXPECT_FALSE(finds(c.name, c.text)) << c.name << ": " << c.text;
}

// Markup still open at the end of the file is said, as LaTeX's is, and an
// unclosed code fence takes the rest of the file as CommonMark says. In
// code an unclosed comment or string is prose to the end of the file, or of
// its line where the language ends strings there, and is said too.
TEST_F(Formats, WhatIsLeftOpenRunsToTheEnd) {
  struct Case {
    Planted planted;
    const char* notice;
    bool prose;  // what runs on is prose: the planted word is found
  };
  const Case cases[] = {
      {{"a.html", "<p>text</p>\n<!-- a comment\nqqzx\n"}, "2: unclosed \"<!--\" runs to the end of the file", false},
      {{"a.html", "<p>x</p><img alt=\"qqzy\"\nsrc=qqzx\n"}, "1: unclosed \"<img\" runs to the end of the file", false},
      {{"a.xml", "<a>\n<![CDATA[ qqzx\n"}, "2: unclosed \"<![CDATA[\" runs to the end of the file", false},
      {{"a.html", "<script>\nqqzx\n"}, "1: unclosed \"<script>\" runs to the end of the file", false},
      {{"a.c", "int x;\n/* open\nqqzx\n"}, "2: unclosed \"/*\" runs to the end of the file", true},
      {{"a.py", "x = 1\n'''qqzx\n"}, "2: unclosed \"'''\" runs to the end of the file", true},
      {{"a.py", "x = 'qqzx\ny = 2\n"}, "1: unclosed \"'\" runs to the end of the line", true},
      {{"a.sh", "cat <<END\nqqzx\n"}, "1: unclosed \"<<END\" runs to the end of the file", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(finds(c.planted.name, c.planted.text), c.prose) << c.planted.text;
    EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.planted.text;
  }
  EXPECT_FALSE(finds("a.md", "text\n\n```\nqqzx\n\nqqzx\n"));
}

// A reference is the letter it stands for, looked up as such; one that is
// malformed or unknown is text.
TEST_F(Formats, CharacterReferencesAreTheirLetters) {
  add_entry(dict, "caf\x82", EntryKind::base);
  add_entry(dict, "don't", EntryKind::base);
  EXPECT_EQ(unknowns("a.html", "<p>caf&eacute; caf&#233; caf&#xE9; don&rsquo;t</p>\n"), std::vector<std::string>{});
  EXPECT_EQ(unknowns("a.html", "<p>caf&eacutx; qqa&bogus;qqb &#xZZ;</p>\n"),
            (std::vector<std::string>{"caf", "eacutx", "qqa", "bogus", "qqb", "xZZ"}));
  EXPECT_EQ(unknowns("a.xml", "<p>caf&eacute; caf&#233;</p>\n"), (std::vector<std::string>{"caf", "eacute"}));
  EXPECT_EQ(unknowns("a.md", "caf&eacute; `caf&eacute;`\n"), std::vector<std::string>{});
}

}  // namespace

namespace {

// In the formats of technical writing a word written as an identifier is
// known when each of its parts is; in plain text it is one word.
TEST_F(Formats, IdentifiersAreKnownByTheirParts) {
  for (const char* w : {"find", "last", "index", "parse", "header", "HTTP", "mac", "OS"}) add_entry(dict, w, EntryKind::base);
  const std::string text = "findLastIndex parseHTTPHeader macOS iPhone findLastIndx FindLast\n";
  EXPECT_EQ(unknowns("a.md", text), (std::vector<std::string>{"iPhone", "findLastIndx"}));
  EXPECT_EQ(unknowns("a.html", "<p>" + text + "</p>"), (std::vector<std::string>{"iPhone", "findLastIndx"}));
  EXPECT_EQ(unknowns("a.txt", text),
            (std::vector<std::string>{"findLastIndex", "parseHTTPHeader", "macOS", "iPhone", "findLastIndx", "FindLast"}));
}

// In the comments and strings of code, each part of an identifier is
// checked, a name the code uses anywhere in the file is known, and the
// letter of an escape is none of the word's.
TEST_F(Formats, CodeNamesItsOwnWords) {
  for (const char* w : {"parse", "header", "HTTP", "max", "line", "len", "value", "the", "end", "and", "module"})
    add_entry(dict, w, EntryKind::base);
  EXPECT_EQ(unknowns("a.c", "// parseHTTPHeader max_line_len parseQqzxHeader qqzxValue valueQqzx max_qqzx_len\n"),
            (std::vector<std::string>{"parseQqzxHeader", "qqzxValue", "valueQqzx", "qqzx"}));
  EXPECT_EQ(unknowns("a.c", "/* fd, argv and qqzx */\nint main(int argc, char** argv) { int fd = 0; }\n"),
            std::vector<std::string>{"qqzx"});
  EXPECT_EQ(unknowns("a.py", "s = 'the fd'  # fd\nfd = 1\n"), std::vector<std::string>{});
  EXPECT_EQ(unknowns("a.txt", "fd = 1 # fd\n"), (std::vector<std::string>{"fd", "fd"}));
  EXPECT_EQ(unknowns("qqzx.py", "\"\"\"The qqzx module.\"\"\"\n"), std::vector<std::string>{});  // its own name
  EXPECT_EQ(unknowns("a.c", "puts(\"\\nthe\\tend\\x41the %sthe {0}end\");\n"), std::vector<std::string>{});
}

}  // namespace
