// An edit checks again only what it changed, and what a format's state
// carries past it: after every edit of a long series, in every format, the
// unknown words are those of a check of the whole text.
#include "lsp/line_check.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "dict/edit.h"

namespace {

const char* const KNOWN[] = {"the", "cat", "sat", "on", "mat", "and", "a", "dog", "title", "code", "is", "in"};

struct Checking : testing::Test {
  DictTable dict{kavlin_profile};
  TexCommands commands;
  std::unique_ptr<DocumentChecker> c = std::make_unique<DocumentChecker>();
  Checking() {
    for (const char* w : KNOWN) add_entry(dict, w, EntryKind::base);
    commands.entries.push_back("1cite");
    ScanSettings s;
    s.math_ignore = s.percent_ignore = true;
    start_checker(*c, s, commands, dict);
  }
  std::unique_ptr<OpenDocument> opened(Format f, const std::string& text) {
    auto doc = std::make_unique<OpenDocument>();
    doc->format = f;
    set_text(doc->text, text);
    use_document(*c, *doc, nullptr);
    check_document(*c, *doc);
    return doc;
  }
  void change(OpenDocument& doc, std::size_t from, std::size_t to, const std::string& text) {
    use_document(*c, doc, nullptr);
    check_change(*c, doc, replace_bytes(doc.text, from, to, text));
    check_noted(*c, doc);
  }
};

// "LINE:WORD" for each unknown word.
std::vector<std::string> words(const OpenDocument& doc) {
  std::vector<std::string> out;
  for (const UnknownWord& w : doc.unknowns) {
    const std::string_view line = line_of(doc.text, w.line);
    out.push_back(std::to_string(w.line) + ":" + std::string(line.substr(w.from, w.to - w.from)));
  }
  return out;
}

// A byte where a character begins.
std::size_t boundary(const std::string& b, std::size_t at) {
  while (at > 0 && at < b.size() && (static_cast<unsigned char>(b[at]) & 0xC0) == 0x80) --at;
  return at;
}

struct Series {
  Format format;
  std::string start;
  std::vector<std::string> pieces;  // what edits put in
};

const Series SERIES[] = {
    {Format::text,
     "the cat sat on teh mat\nqzx and a dog\n\ncaf\xC3\xA9 wrld\n",
     {"qzx ", "the ", "\n", "\xC3\xA9", "teh", " ", "\r\n", std::string(1, '\0'), "don't "}},
    {Format::latex,
     "the cat $x qzx$ sat\n\\begin{verbatim}\nqzx\n\\end{verbatim}\non % qzx\nthe \\cite{qzx\nyyy} mat wrld\n"
     "\\cd{qzx} \\newcommand\\cd[1]{\\texttt{#1}}\n\\cd{qzx} \\text{qzx}\n",
     {"$", "\\begin{verbatim}", "\\end{verbatim}", "%", "\n", "\\cite{", "}", "qzx ", "\n\n", "\\(", "\\)",
      "\\begin{equation}", "\\end{equation}", "\\\"o", "\\newcommand\\cd[1]{\\texttt{#1}}", "\\def\\cd#1{#1}",
      "\\let\\text\\cd ", "\\cd{qzx} ", "\\text{qzx} ", "{"}},
    {Format::html,
     "<p title=\"qzx title\">the cat</p>\n<!-- wrld -->\n<script>\nqzx\n</script>\n<code>qzx</code> and qzx\n",
     {"<!--", "-->", "<script>", "</script>", "<p title=\"", "\"", ">", "<", "qzx ", "\n", "&eacute;", "<code>",
      "</code>"}},
    {Format::xml,
     "<doc><para>the qzx</para>\n<programlisting>qzx</programlisting>\n<![CDATA[ qzx ]]>\n</doc>\n",
     {"<![CDATA[", "]]>", "<?", "?>", "<para>", "</para>", "qzx ", "\n", "<programlisting>"}},
    {Format::markdown,
     "# the qzx\n\n```\nqzx code\n```\n\nthe `qzx` cat [a dog](qzx) wrld\n\n    qzx\n<!-- qzx -->\n",
     {"```", "\n", "`", "<!--", "-->", "[a](", ")", "    ", "# ", "qzx ", "\n\n", "---\n"}},
    // A name the code takes up or lets go changes the comments of every line.
    {Format::c,
     "/* the qzx\n * wrld */ int x;\nf(\"a qzx\\n\"); // wrld mat\n",
     {"/*", "*/", "//", "\"", "qzx ", "wrld;", "\n", "int ", "'a'", "R\"(", ")\""}},
    {Format::python,
     "def f():\n    \"\"\"The qzx.\"\"\"\n    return 'wrld'  # qzx\n",
     {"\"\"\"", "'", "#", "qzx = 1\n", "wrld", "\n", "f'{", "}'"}},
    // A page's sections, blocks and names run on from line to line.
    {Format::man,
     ".TH QZX 1\n.SH NAME\nqzx \\- the cat\n.SH SYNOPSIS\n.B wrld\n.SH DESCRIPTION\nThe qzx and wrld.\n.nf\nqzx\n.fi\n",
     {".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".nf\n", ".fi\n", "\\fB", "\\fR", ".B ", "qzx ", "\n", ".\\\" "}},
    {Format::commit,
     "the qzx\n\nA cat sat on wrld.\n# qzx\n# ------------------------ >8 ------------------------\nqzx\n",
     {"# ", "qzx ", "\n", "# ------------------------ >8 ------------------------\n", "diff --git a b\n", "> "}},
    {Format::mail,
     "From: qzx\nSubject: the wrld\n\nA cat qzx.\n> qzx\n-- \nqzx\n",
     {"From: ", "Subject: ", "\n", "-- \n", "> ", "qzx ", "wrld"}},
};

TEST_F(Checking, EveryEditAsAWholeCheck) {
  for (const Series& series : SERIES) {
    auto doc = opened(series.format, series.start);
    std::uint64_t seed = 12345;
    auto next = [&seed](std::uint64_t n) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      return (seed >> 33) % n;
    };
    for (int step = 0; step < 400; ++step) {
      const std::string& b = doc->text.bytes;
      const std::size_t from = boundary(b, next(b.size() + 1));
      std::size_t to = from;
      if (next(3) == 0) to = boundary(b, std::min(b.size(), from + next(12)));
      const std::string piece = next(4) == 0 ? "" : series.pieces[next(series.pieces.size())];
      change(*doc, from, to, piece);
      if (doc->text.bytes.size() > 600) change(*doc, 0, boundary(doc->text.bytes, 200), "");
      auto whole = opened(series.format, doc->text.bytes);
      ASSERT_EQ(words(*doc), words(*whole)) << format_name(series.format) << " step " << step << ":\n"
                                            << doc->text.bytes;
    }
  }
}

TEST_F(Checking, AStateCarriedPastTheEditIsFollowed) {
  // The dollar of line 3 opens math to the end; one more at the top makes
  // lines 0 to 3 math instead, and taking it out again makes them text.
  auto doc = opened(Format::latex, "intro\nqzx on\nqzx a\n$ end\nqzx the\n");
  const std::vector<std::string> before{"0:intro", "1:qzx", "2:qzx"};
  EXPECT_EQ(words(*doc), before);
  change(*doc, 0, 0, "$");
  EXPECT_EQ(words(*doc), (std::vector<std::string>{"3:end", "4:qzx"}));
  change(*doc, 0, 1, "");
  EXPECT_EQ(words(*doc), before);
}

// A definition holds from its line on: changing it checks again the lines
// after it that use the command, and those before stay as they were.
TEST_F(Checking, ADefinitionHoldsFromItsLineOn) {
  auto doc = opened(Format::latex, "\\cd{qzx}\n\\newcommand\\cd[1]{\\texttt{#1}}\nthe\n\\cd{qzx}\n");
  EXPECT_EQ(words(*doc), std::vector<std::string>{"0:qzx"});
  change(*doc, 28, 34, "emph");
  EXPECT_EQ(words(*doc), (std::vector<std::string>{"0:qzx", "3:qzx"}));
  change(*doc, 28, 32, "texttt");
  EXPECT_EQ(words(*doc), std::vector<std::string>{"0:qzx"});
}

TEST_F(Checking, AnEditReadsOnlyAsFarAsItsStateGoes) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "the cat sat on the mat\n";
  text += "qzx\n";
  auto doc = opened(Format::html, text);
  c->reader.sc.words_checked = 0;
  change(*doc, 4, 4, "dog ");
  EXPECT_LE(c->reader.sc.words_checked, 8u);  // one line
  change(*doc, 0, 0, "<!--");
  EXPECT_TRUE(doc->unknowns.empty());
  change(*doc, 0, 4, "");
  EXPECT_EQ(words(*doc), std::vector<std::string>{"2000:qzx"});
}

TEST_F(Checking, WordsOfALineBeforeTheChangeKeepTheirPlaces) {
  auto doc = opened(Format::text, "qzx\nthe\nwrld\n");
  change(*doc, 4, 4, "new\nlines\n");
  EXPECT_EQ(words(*doc), (std::vector<std::string>{"0:qzx", "1:new", "2:lines", "4:wrld"}));
}

}  // namespace
