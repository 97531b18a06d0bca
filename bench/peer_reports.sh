# What the benches of documents share (bench/markup_documents.sh,
# bench/software_documents.sh): the table of reports per document, the
# words only kavlist reports, those it misses, and the speed ratio of a
# pairs run. Sourced; the caller sets build, tmp, pairs, have_aspell,
# have_hunspell and the array docs, and runs every checker on document
# number i into $tmp/i.{kavlist,aspell,hunspell} (a peer that does not read
# a document leaves no file: "-" in the table).

# "kavlist aspell hunspell<TAB>word": each checker's count of every word any
# of them reports on document number $1.
counts() {
  local files=() c
  for c in kavlist aspell hunspell; do [ -f "$tmp/$1.$c" ] && files+=("$tmp/$1.$c"); done
  LC_ALL=C awk '
    { c = FILENAME ~ /kavlist$/ ? 1 : FILENAME ~ /aspell$/ ? 2 : 3
      n[$0, c]++; if (!($0 in seen)) { seen[$0] = 1; w[++m] = $0 } }
    END { for (i = 1; i <= m; i++) printf "%d %d %d\t%s\n", n[w[i], 1], n[w[i], 2], n[w[i], 3], w[i] }' \
    "${files[@]}"
}

# A line of the reports table. Arguments: name, words, kavlist, aspell,
# hunspell (reports; "-" for a peer that did not read it).
table_row() {
  local ha=$have_aspell hh=$have_hunspell
  [ "$4" = - ] && ha=0
  [ "$5" = - ] && hh=0
  awk -v name="$1" -v w="$2" -v k="$3" -v a="$4" -v h="$5" -v ha="$ha" -v hh="$hh" 'BEGIN {
    per = w ? 1000 / w : 0
    best = "kavlist"; b = k; peer = -1
    if (ha) { if (a < b) { best = "aspell"; b = a } else if (a == b) best = best "=aspell"; peer = a }
    if (hh) { if (h < b) { best = "hunspell"; b = h } else if (h == b) best = best "=hunspell"
              if (peer < 0 || h < peer) peer = h }
    if (peer < 0) best = "-"
    printf "%-30s %7d %8d %8s %8s %8.1f %8s %8s  %-16s %s\n", name, w, k,
      ha ? a : "-", hh ? h : "-", k * per,
      ha ? sprintf("%.1f", a * per) : "-", hh ? sprintf("%.1f", h * per) : "-",
      best, peer < 0 ? "-" : (k <= peer ? "yes" : "NO") }'
}

# The reports of document $1 (a number) by checker $2: a count, or "-"
# where it did not read the document.
reports_of() { if [ -f "$tmp/$1.$2" ]; then wc -l < "$tmp/$1.$2"; else echo -; fi; }

# The words only kavlist reports, and the words a peer reports that kavlist
# does not, on each document.
only_and_missed() {
  echo
  echo "Only kavlist: words kavlist reports that no peer reports (kavlist's count, the first 15)"
  i=0
  for f in "${docs[@]}"; do
    i=$((i + 1))
    counts "$i" | LC_ALL=C awk -F '\t' '{ split($1, c, " "); if (c[2] == 0 && c[3] == 0) print c[1] "\t" $2 }' |
      LC_ALL=C sort -t "$(printf '\t')" -k1,1nr -k2,2 > "$tmp/only"
    awk -F '\t' -v name="$(basename "$f")" '{ n++; r += $1 }
      END { printf "%s: %d words, %d reports\n", name, n, r }' "$tmp/only"
    head -n 15 "$tmp/only" | awk -F '\t' '{ printf "  %5d  %s\n", $1, $2 }'
  done

  echo
  echo "Missed: words a peer reports that kavlist does not (each peer's count, the first 30; alone: kavlist on the word alone)"
  i=0
  for f in "${docs[@]}"; do
    i=$((i + 1))
    counts "$i" | LC_ALL=C awk -F '\t' '{ split($1, c, " "); m = c[2] > c[3] ? c[2] : c[3]
        if (c[1] == 0) print m "\t" c[2] "\t" c[3] "\t" $2 }' |
      LC_ALL=C sort -t "$(printf '\t')" -k1,1nr -k4,4 > "$tmp/missed"
    cut -f4 "$tmp/missed" > "$tmp/missed-words.txt"
    "$build/kavlist" -mode text "$tmp/missed-words.txt" 2>/dev/null | LC_ALL=C sort -u > "$tmp/unknown"
    LC_ALL=C awk -F '\t' -v name="$(basename "$f")" '
      NR == FNR { unknown[$0] = 1; next }
      { n++; if ($4 in unknown) flagged++ }
      END { printf "%s: %d words, %d of them flagged by kavlist alone\n", name, n, flagged }' "$tmp/unknown" "$tmp/missed"
    if [ -s "$tmp/missed" ]; then
      printf '  %6s %8s %6s  %s\n' aspell hunspell alone word
      head -n 30 "$tmp/missed" | LC_ALL=C awk -F '\t' -v ha="$have_aspell" -v hh="$have_hunspell" '
        NR == FNR { unknown[$0] = 1; next }
        { printf "  %6s %8s %6s  %s\n", ha ? $2 : "-", hh ? $3 : "-", ($4 in unknown) ? "flags" : "passes", $4 }' \
        "$tmp/unknown" -
    fi
  done
}

# "A/B cpu", "A/B wall", "A cpu ms" and "B cpu ms" medians of a pairs run.
ratios() {
  "$build/pairs" -n "$pairs" -- "$@" > "$tmp/pairs.out"
  awk '$1 == "A/B" && $2 == "cpu" {c = $3} $1 == "A/B" && $2 == "wall" {w = $3}
       $1 == "A" && $2 == "cpu" {a = $4} $1 == "B" && $2 == "cpu" {b = $4} END {print c, w, a, b}' "$tmp/pairs.out"
}

