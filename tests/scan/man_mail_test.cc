// Manual pages, mail and commit messages read as their writers mean them:
// a misspelling planted in every construct that is prose is found, one in
// every construct that is not is not, and what is no page or no mail is
// read to its end with a notice that says so.
#include <filesystem>
#include <memory>

#include "dict/edit.h"
#include "planted_fixture.h"
#include "run_program.h"
#include "scan/document.h"
#include "test_support.h"

namespace {

using ManMail = PlantedFixture;

TEST_F(ManMail, MisspellingsInProseAreFound) {
  const Planted cases[] = {
      {"a.1", ".TH A 1\n.SH \"qqzx title\"\n"},
      {"a.1", ".SS \"A qqzx section\"\n"},
      {"a.1", ".B qqzx\n"},
      {"a.1", ".IR file \" qqzx\"\n"},
      {"a.1", "Some \\fIqqzx\\fR text.\n"},
      {"a.1", "Running qqzx text\n"},
      {"a.1", ".TP\n.B \\-v\nShow qqzx.\n"},
      {"a.1", ".IP \\(bu 2\nAn item qqzx.\n"},
      {"a.1", ".IP \"qqzx tag\" 4\n"},
      {"a.1", "a well\\-known qqzx\\(hyword\n"},
      {"a.1", ".nf\nexample\n.fi\nqqzx after the example\n"},
      {"a.1", ".de XX\nqqzx\n..\nqqzx\n"},
      {"a.1", ".SH NAME\na \\- a qqzx tool\n"},
      {"a.1", ".nf\nno end to the example\n.SS \"qqzx here\"\n"},
      {"a.8", ".Dd today\n.Sh DESCRIPTION\nThe\n.Nm\ntool reads\n.Em qqzx\n.It Fl v Ar file No qqzx words\n"},
      {"a.mdoc", ".Dd today\n.Nd a qqzx tool\n"},
      {"a.eml", "From: a@b.c\nSubject: Re: [PATCH 1/2] a qqzx subject\n\nBody\n"},
      {"a.eml", "Subject: a long\n qqzx subject\n\nBody\n"},
      {"a.eml", "From: a@b.c\n\nA body qqzx line.\n> quoted\nqqzx after the quote\n"},
      {"a.mbox", "From a@b.c Mon Jan  4 06:00:00 2027\nFrom: a@b.c\n\n-- \nsig\nFrom b@c.d Mon Jan  4 07:00:00 2027\n"
                 "Subject: x\n\nqqzx\n"},
      {".git/COMMIT_EDITMSG", "Fix the qqzx subject\n\nBody.\n# a comment\n"},
      {".git/COMMIT_EDITMSG", "Subject\n\nThe body's qqzx.\n"},
      {".git/MERGE_MSG", "Merge qqzx\n"},
      {".git/COMMIT_EDITMSG", "#123 qqzx\n\n; Please enter the commit message for your changes. Lines starting\n"
                              "; with ';' will be ignored, and an empty message aborts the commit.\n"},
  };
  for (const Planted& c : cases) EXPECT_TRUE(finds(c.name, c.text)) << c.name << ": " << c.text;
}

TEST_F(ManMail, MisspellingsOutsideProseAreNot) {
  const Planted cases[] = {
      {"a.1", ".TH QQZX 1 2027-01-04 \"qqzx 1.0\" \"User Commands\"\n"},
      {"a.1", ".\\\" qqzx\n"},
      {"a.1", "text \\\" qqzx\n"},
      {"a.1", "text \\# qqzx\n"},
      {"a.1", ".in qqzx\n.ft qqzx\n.nr qqzx 1\n"},
      {"a.1", ".ds qqzx text\n\\*(qqzx \\*[qqzx] \\n[qqzx] \\f[qqzx]x \\[qqzx]\n"},
      {"a.1", ".de XX\nqqzx in a definition\n..\n"},
      {"a.1", ".ig\nqqzx ignored\n..\n"},
      {"a.1", ".nf\nqqzx \\-o example\n.fi\n"},
      {"a.1", ".EX\nqqzx example\n.EE\n"},
      {"a.1", ".TS\ntab(;);\nl l.\n.TE\n"},
      {"a.1", "use \\-qqzx, \\-\\-qqzx\\-more, \\-\\-color=qqzx or -qqzx [\\-qqzx] (\\fB\\-qqzx\\fR)\n"},
      {"a.1", ".BR \\-qqzx | \\-\\-qqzx\n"},
      {"a.1", "see qqzx(1), qqzx(3p) and\n.BR qqzx (8).\n"},
      {"a.1", ".SH NAME\nqqzx \\- a tool\n.SH DESCRIPTION\n.B qqzx\nreads.\n"},
      {"a.1", ".SH SYNOPSIS\n.B qqzx\n.RI [ qqzx ]\n.SH DESCRIPTION\nThe qqzx tool.\n"},
      {"a.1", "files .qqzx and a.qqzx and 0xqqzx\n"},
      {"a.1", ".UR https://example.org/qqzx\n.UE\n"},
      {"a.8", ".Dd today\n.Dt A 8\n.Sh SYNOPSIS\n.Nm qqzx\n.Sh DESCRIPTION\n.Fl qqzx Ar qqzx Pa /qqzx Ev QQZX\n"
              ".Xr qqzx 1\n.Bd -literal\nqqzx\n.Ed\n"},
      {"a.eml", "From: Qqzx <a@b.c>\nTo: qqzx@b.c\nX-Qqzx: qqzx\nSubject: s\n\nbody\n"},
      {"a.eml", "Subject: s\n\n> qqzx quoted\n  > qqzx quoted\nOn Monday, Qqzx Qqzy wrote:\n"},
      {"a.eml", "Subject: s\n\nbody\n-- \nQqzx Qqzy\n"},
      {"a.eml", "Subject: s\n\nbody\nSigned-off-by: Qqzx <q@b.c>\ndiff --git a/qqzx b/qqzx\n+qqzx\n"},
      {"a.eml", "Subject: s\nContent-Type: multipart/mixed; boundary=\"XX\"\n\n--XX\nContent-Type: text/plain\n\nbody\n"
                "--XX\nContent-Type: text/html\n\n<p>qqzx</p>\n--XX\nContent-Transfer-Encoding: base64\n\nqqzx\n--XX--\n"},
      {".git/COMMIT_EDITMSG", "Subject\n\n# qqzx comment\n"},
      {".git/COMMIT_EDITMSG", "Subject\n# ------------------------ >8 ------------------------\nqqzx below\n"},
      {".git/COMMIT_EDITMSG", "Subject\n\ndiff --git a/x b/x\n+qqzx\n"},
      {".git/COMMIT_EDITMSG", "Subject\n\nCo-authored-by: Qqzx <q@b.c>\n"},
      {".git/COMMIT_EDITMSG", "Subject\n\n; Please enter the commit message for your changes. Lines starting\n"
                              "; with ';' will be ignored, and an empty message aborts the commit.\n; qqzx\n"
                              "; ------------------------ >8 ------------------------\n# qqzx\n"},
  };
  for (const Planted& c : cases) EXPECT_FALSE(finds(c.name, c.text)) << c.name << ": " << c.text;
}

// Escapes that print nothing are no break in a word, and kavlist prints
// the word as the page has it, its escapes and no more.
TEST_F(ManMail, EscapesInsideWordsKeepThemWhole) {
  add_entry(dict, "and", EntryKind::base);
  const std::string page = "\\fBqq\\fRzx, \\fIqqzy\\fR, qq\\&zw and Schr\\(:oqq\n.BR qqzv s\n.IR qqzu ,\n";
  EXPECT_EQ(unknowns("a.1", page), (std::vector<std::string>{"qqzx", "qqzy", "qqzw", "Schr\x94qq", "qqzvs", "qqzu"}));
  write_file(dir.file("b.1"), page);
  EXPECT_EQ(run_program(KAVLIST_BIN, {"b.1"}, dir.path).out,
            "qq\\fRzx\nqqzy\nqq\\&zw\nSchr\\(:oqq\nqqzv s\nqqzu\n");
}

// A file that is no manual page, read as one, is read to its end, and the
// notices say where it stops reading like one.
TEST_F(ManMail, WhatIsNoPageOrNoMailSaysSo) {
  std::string c_file;
  for (int i = 0; i < 40; ++i) c_file += "int main(void) { printf(\"\\[x\"); return 0; }\n";
  unknowns("prog.1", c_file);
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[0], "1: an escape's bracket or delimiter is not closed on its line");
  EXPECT_EQ(notices[3], "1: no troff request in 30 lines: this reads as no manual page");
  EXPECT_FALSE(finds("a.1", ".de XX\nqqzx\n"));
  EXPECT_EQ(notices, std::vector<std::string>{"1: unclosed \".de\" runs to the end of the file"});
  EXPECT_TRUE(finds("a.eml", "qqzx is no header\n"));
  EXPECT_EQ(notices, std::vector<std::string>{"1: no mail header on the first line: read as a message's body"});
}

// The project's own pages, as kavlist reads them, with the words of the
// project's trade that are no English (format names, keys, identifiers
// of its protocols) in a file dictionary.
TEST_F(ManMail, TheProjectsOwnPagesHoldNoMisspelling) {
  const std::filesystem::path source = std::filesystem::path(KAVLIN_GOLDEN_DIR).parent_path().parent_path();
  const std::string words = (source / "tests" / "scan" / "man_pages.dic").string();
  int pages = 0;
  for (const auto& page : std::filesystem::directory_iterator(source / "man")) {
    const RunResult r = run_program(KAVLIST_BIN, {"-fd", words, page.path().string()}, dir.path);
    EXPECT_EQ(r.status, 0) << page.path();
    EXPECT_EQ(r.out, "") << page.path();
    EXPECT_EQ(r.err, "") << page.path();
    ++pages;
  }
  EXPECT_GE(pages, 9);
}

}  // namespace
