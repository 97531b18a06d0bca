#pragma once

#include <string>
#include <string_view>

// URLs, e-mail addresses and file paths are never words, whatever the
// document's format: their letters are host names, user names and file
// names, which no dictionary holds and nobody wants to correct.
//
// A link begins where a token begins: at the start of the line, after white
// space or after one of the delimiters ( ) [ ] { } < > " ' and the backquote
// (in LaTeX also after \ % $). It is one of
// - a URL: "scheme://..." (a letter, then letters, digits, + - .), one of
//   "mailto:", "news:", "urn:", "tel:", "data:" followed by something, or
//   "www." followed by a letter or digit, in either case; it runs to white
//   space or to < > " (in LaTeX also to \ { } % $);
// - an e-mail address, a whole token "local@domain.tld": the local part of
//   letters, digits and . _ % + -, the domain of at least two labels of
//   letters, digits and -, the last with at least two letters;
// - a path, a whole token: "/" and a letter, digit, . _ or ~ ("/usr/share");
//   "./" or "../" ahead; "~/" or "~name/" ahead; two slashes or more between
//   non-empty names, a last slash allowed ("src/scan/", "tests/golden/latex");
//   or one slash and a file extension on the last name ("docs/README.md").
//   One slash between plain words ("and/or", "km/h", "TCP/IP") is prose.
// The punctuation that ends a sentence (. , ; : ! ? ' " and the backquote)
// after a link is the sentence's, not the link's, and so is a closing
// bracket the link did not open: "(see https://x.org/a_(b))" keeps the last
// ")" as text, "https://en.wikipedia.org/wiki/Foo_(bar)" its own pair.

// Whether `text` may hold a link, an address or a path at all: a quick test
// (a '/', an '@', "www." or one of the schemes without slashes, such as
// "tel:", anywhere) that lets the common line go by. When it is false,
// blank_links would blank nothing.
bool may_hold_links(std::string_view text);

// Blanks (sets to ' ') every character of `view` that belongs to a URL, an
// e-mail address or a path, so that no word is read in them. `view` is the
// text as the scanner reads it (characters that are not prose may already be
// blanks). With `latex`, a link never takes in the characters that LaTeX
// gives a meaning to (\ { } % $), which keep it; a tie (~) it does take in.
// Linear in the length of the line, however long. Returns whether it blanked
// anything.
bool blank_links(std::string& view, bool latex);
