#!/usr/bin/env bash
# kavlist on input no one writes but anyone may feed it: every case at a
# size and at four and sixteen times that size, so that the time per byte
# shows whether the cost grows linearly (it should stay flat); the long
# line at 100,000 letters and ten and a hundred times that.
#
#   long words   distinct unknown words of 40 letters, the longest checked,
#                each with a suffix the morphology takes apart
#   long line    one line of letters without a blank, from 100,000 letters
#   one word     one unknown word over and over
#   noise        random bytes without NUL, no line structure to speak of
#   md lists     a Markdown list that nests one level deeper on every line
#                ("- " after two more blanks), 400 deep, and starts over
#   md quotes    Markdown block quotes one level deeper on every line
#                ("> > > ..."), 400 deep, and starting over
#   html 1 line  a minified HTML page on one line, no newline: elements with
#                classes, ids, titles, alt texts, links with queries,
#                entities, scripts and comments, from 1 MB
#   noise .md    the noise above in a file named .md (read as Markdown)
#   noise .html  the same named .html (read as HTML)
#   tex defs     LaTeX definitions of distinct commands (one in ten puts its
#                argument into typewriter text), each used on its line, from
#                10,000 definitions
#   tex redefs   one command defined over and over, into typewriter text and
#                out of it by turns, and used after each definition
#   tex open     definitions whose bodies never close, a blank line after
#                every hundred lines; recursive ones (\def\a{\a}\a{x}) and
#                one inside verbatim between them
#   tex deep     one definition whose body nests braces 30,000 deep on one line
#   js 1 line    minified JavaScript on one line, no newline: functions,
#                strings, template literals, patterns, divisions and
#                comments, from 1 MB
#   noise .c ... the noise in a file of each language of code: .c, .js,
#                .css, .py, .sh, .pl, .rb and .yaml
#
# The time per byte is that of a run less the start-up (a run on an empty
# file).
#
# usage: bench/bad_input.sh [BUILD_DIR] [RUNS]  (BUILD_DIR with -DKAVLIN_BENCH=ON
# for bench/pairs; RUNS per size, default 5, the median counts)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-5}
[ -x "$build/pairs" ] || { echo "bad_input.sh: build $build with -DKAVLIN_BENCH=ON" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export KAVLIN_DIR=$tmp/home
mkdir -p "$KAVLIN_DIR"

# N words of 40 letters, ten to a line: 32 random letters and a suffix of 8.
long_words() {
  awk -v n="$1" 'BEGIN {
    srand(17); split("ications nessless ingly ed fulness izations ablement lessness", s, " ")
    for (i = 1; i <= n; i++) {
      suffix = s[1 + int(rand() * 8)]; w = ""
      while (length(w) + length(suffix) < 40) w = w sprintf("%c", 97 + int(rand() * 26))
      printf "%s%s%s", w, suffix, (i % 10 ? " " : "\n")
    }
  }'
}

# One line of N letters.
long_line() { awk -v n="$1" 'BEGIN { srand(5); for (i = 0; i < n; i++) printf "%c", 97 + int(rand() * 26); print "" }'; }

# N times the same unknown word, ten to a line.
one_word() { awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "qwzxvb%s", (i % 10 ? " " : "\n") }'; }

# N random bytes, none of them NUL.
noise() { (set +o pipefail; head -c "$(($1 * 2))" /dev/urandom | tr -d '\000' | head -c "$1"); }

# N lines of a Markdown list, each item a level deeper than the one before,
# to 400 deep, then again from the top.
md_lists() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) { d = i % 400; s = ""
      for (j = 0; j < d; j++) s = s "  "
      printf "%s- item %d of the list qzxvlist\n", s, d }
  }'
}

# N lines of Markdown block quotes, each a level deeper than the one before,
# to 400 deep, then again from one.
md_quotes() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) { d = 1 + i % 400; s = ""
      for (j = 0; j < d; j++) s = s "> "
      printf "%squoted text at depth %d qzxvquote\n", s, d }
  }'
}

# A minified HTML page of about N bytes, all on one line without a newline.
html_line() {
  awk -v n="$1" 'BEGIN {
    srand(11); split("the quick brown fox jumps over lazy dog page section content value example", w, " ")
    head = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>A minified page</title>" \
           "<style>body{margin:0}.c1{color:#333}</style></head><body>"
    printf "%s", head; b = length(head)
    for (i = 0; b < n; i++) {
      t = ""; for (j = 0; j < 8; j++) t = t w[1 + int(rand() * 13)] " "
      u = ""; for (j = 0; j < 7; j++) u = u sprintf("%c", 97 + int(rand() * 26))
      e = sprintf("<div class=\"c%d row\" id=\"n%d\" data-k=\"%s\"><p title=\"a %s hint\">%s" \
                  "<a href=\"https://example.com/p/%d?q=%s&amp;r=1\">%s link</a> <b>%s</b>&nbsp;&mdash; " \
                  "<img src=\"/i/%d.png\" alt=\"an image of %s\"></p>",
                  i % 97, i, u, w[1 + i % 13], t, i, u, w[1 + (i * 7) % 13], u, i, w[1 + (i * 3) % 13])
      if (i % 25 == 0) e = e "<script>var " u "=\"" u "\";if(" u "<1){}</script><!-- a comment " u " -->"
      e = e "</div>"
      printf "%s", e; b += length(e)
    }
    printf "</body></html>"
  }'
}

# A command name for a number: its digits as the letters a to j.
tex_defs() {
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) {
      m = ""; k = i ""
      for (j = 1; j <= length(k); j++) m = m substr("abcdefghij", substr(k, j, 1) + 1, 1)
      body = i % 10 ? "\\emph{#1}" : "\\texttt{#1}"
      printf "\\newcommand{\\c%s}[1]{%s} The \\c%s{qzxword} is used here.\n", m, body, m
    }
  }'
}

tex_redefs() {
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) {
      body = i % 2 ? "\\emph{#1}" : "\\texttt{#1}"
      printf "\\def\\cmd#1{%s} The \\cmd{qzxword} is used here.\n", body
    }
  }'
}

tex_open() {
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) {
      if (i % 100 == 0) print ""
      else if (i % 10 == 0) print "\\def\\a{\\a}\\a{qzxword} \\begin{verbatim}\\newcommand\\b[1]{\\texttt{#1}}\\end{verbatim}"
      else print "\\newcommand\\cq[1]{\\texttt{#1} some text {and more qzxword"
    }
  }'
}

tex_deep() {
  awk -v n="$1" 'BEGIN {
    s = "\\newcommand\\cq[1]{"
    for (i = 0; i < n; i++) s = s "{"
    s = s "\\texttt{#1}"
    for (i = 0; i < n; i++) s = s "}"
    print s "} \\cq{qzxword} qzxword"
  }'
}

# Minified JavaScript of about N bytes, all on one line without a newline.
js_line() {
  awk -v n="$1" 'BEGIN {
    srand(13); split("the quick brown fox jumps over lazy dog page section content value example", w, " ")
    b = 0
    for (i = 0; b < n; i++) {
      u = ""; for (j = 0; j < 6; j++) u = u sprintf("%c", 97 + int(rand() * 26))
      t = ""; for (j = 0; j < 6; j++) t = t w[1 + int(rand() * 13)] " "
      e = sprintf("function %s%d(a,b){var c=a/b/2,d=/[a-z]+\\/%s/gi;if(c<%d&&d.test(\"%s\"))" \
                  "return`%s ${a+b} qzx%s`;/* %s */return \x27%s\x27+b.%s(c/3)}", \
                  u, i, u, i % 9, t, t, u, t, w[1 + i % 13], u)
      printf "%s", e; b += length(e)
    }
  }'
}

median_ms() {
  "$build/pairs" -n "$runs" -- "$build/kavlist" "$1" | awk '$1 == "A" && $2 == "cpu" {print $4}'
}

# The time per byte leaves out start-up: a run on an empty file.
: > "$tmp/empty.txt"
start=$(median_ms "$tmp/empty.txt")
echo "start-up (empty file): $start ms CPU, left out of ns/byte"
printf '%-11s %11s %11s %11s %13s\n' case bytes "cpu ms" "ns/byte" "vs first"
# A case: name, generator, its argument at the first size, the scales
# (default 1 4 16), the extension of the file kavlist reads (default txt).
measure() {
  local name=$1 gen=$2 base=$3 first="" in=$tmp/in.${5:-txt}
  for scale in ${4:-1 4 16}; do
    $gen $((base * scale)) > "$in"
    local bytes ms per
    bytes=$(wc -c < "$in")
    ms=$(median_ms "$in")
    per=$(awk -v ms="$ms" -v s="$start" -v b="$bytes" 'BEGIN {printf "%.2f", (ms - s) * 1e6 / b}')
    first=${first:-$per}
    printf '%-11s %11d %11.2f %11s %12.2fx\n' "$name" "$bytes" "$ms" "$per" "$(awk -v p="$per" -v f="$first" 'BEGIN {print p / f}')"
  done
}
measure "long words" long_words 5000
measure "long line" long_line 100000 "1 10 100"
measure "one word" one_word 30000
measure "noise" noise 200000
measure "md lists" md_lists 800 "1 4 16" md
measure "md quotes" md_quotes 800 "1 4 16" md
measure "html 1 line" html_line 1000000 "1 4 16" html
measure "noise .md" noise 200000 "1 4 16" md
measure "noise .html" noise 200000 "1 4 16" html
measure "tex defs" tex_defs 10000 "1 4 16" tex
measure "tex redefs" tex_redefs 10000 "1 4 16" tex
measure "tex open" tex_open 10000 "1 4 16" tex
measure "tex deep" tex_deep 30000 "1 4 16" tex
measure "js 1 line" js_line 1000000 "1 4 16" js
for ext in c js css py sh pl rb yaml; do
  measure "noise .$ext" noise 200000 "1 4 16" "$ext"
done
