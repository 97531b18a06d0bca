#!/usr/bin/env python3
"""Derives the bundled word data from Debian's scowl package.

usage: tools/scowl_data.py [SCOWL_DIR] [MAN_DIR]

Writes, next to each bundled list (SCOWL's levels up to 50, as Debian's
wamerican and wbritish: data/american-english.cp437 and
data/british-english.cp437):
- its extra words (data/english-extra.cp437 for the American list,
  data/british-extra.cp437 for the British): the words of levels 55 and 60
  of that spelling that the list lacks, and technical words of levels 70
  and 80 that manuals use: at least five letters, lower case, in at least
  three manual pages of sections 1, 5 and 8; but never a word that
  codespell's dictionary (Debian's codespell package) calls a misspelling,
  unless it is an English word too (NOT_MISSPELT); and the names of TeX's
  formats and engines (TEX_NAMES);
- data/scowl-grades.txt: the level of every word up to level 60 and of
  every word of the lists, in sections "=LEVEL", words in byte order; a
  word of the American lists has its American level (or none), a British
  word not in them its British one.
Words are kept in code page 437; those it cannot hold are left out.
"""
import gzip
import os
import re
import sys

SCOWL = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dict/scowl"
MAN = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man"
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
# Each spelling: its bundled list, the extra words written beside it, and
# the SCOWL categories that spell that way.
SPELLINGS = (
    ("american-english.cp437", "english-extra.cp437", ("english-", "american-", "special-", "variant_1-")),
    ("british-english.cp437", "british-extra.cp437",
     ("english-", "british-", "special-", "british_variant_1-", "british_variant_2-")),
)
# codespell's list of common misspellings, one "misspelling->correction" a
# line. Its words are never extra words, but for these: LSAT is a name,
# Te tellurium's symbol and a name, homogenous the biologists' word (of
# common descent).
CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
NOT_MISSPELT = {"LSAT", "Te", "homogenous"}
# The names of TeX's formats and engines, which TeX documents and their
# manuals write as words; SCOWL holds TeX alone.
TEX_NAMES = {"LaTeX", "BibTeX", "LuaTeX", "XeTeX", "pdfTeX", "ConTeXt", "AMS", "pdfLaTeX", "XeLaTeX", "LuaLaTeX"}


def misspellings():
    if not os.path.exists(CODESPELL):
        sys.exit("%s is missing: apt-get install codespell" % CODESPELL)
    with open(CODESPELL, encoding="utf-8") as f:
        return {line.split("->", 1)[0] for line in f if "->" in line}


def scowl_levels(categories):
    levels = {}
    for name in sorted(os.listdir(SCOWL)):
        category, level = name.rsplit(".", 1)
        if not category.startswith(categories):
            continue
        with open(os.path.join(SCOWL, name), encoding="utf-8") as f:
            for word in f.read().split("\n"):
                try:
                    word.encode("cp437")
                except UnicodeEncodeError:
                    continue
                if word and not word.endswith("'s"):  # possessives are never words here
                    levels[word] = min(levels.get(word, 99), int(level))
    return levels


def manual_pages_using():
    """How many manual pages use each word."""
    count, seen = {}, set()
    for section in ("man1", "man5", "man8"):
        folder = os.path.join(MAN, section)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            path = os.path.realpath(os.path.join(folder, name))
            if path in seen or not path.endswith(".gz"):
                continue
            seen.add(path)
            try:
                text = gzip.open(path).read().decode("utf-8", "replace")
            except OSError:
                continue
            text = re.sub(r"^\.[A-Za-z]+\s?", "", text, flags=re.M)
            text = re.sub(r"\\f[BIRP]|\\\(..|\\[-e&]", "", text)
            for word in set(re.findall(r"[A-Za-z]+", text)):
                count[word] = count.get(word, 0) + 1
    return count


def read_list(path):
    with open(path, "rb") as f:
        return set(f.read().decode("cp437").split("\n")) - {""}


def byte_order(words):
    return sorted(words, key=lambda w: w.encode("cp437"))


def main():
    pages = manual_pages_using()
    misspelt = misspellings()

    def misspelling(w):
        return w.lower() in misspelt and w not in NOT_MISSPELT
    graded = {}
    american = set()  # the words of the American dictionary, the default
    for i, (listed, extra_name, categories) in enumerate(SPELLINGS):
        levels = scowl_levels(categories)
        bundled = read_list(os.path.join(DATA, listed))
        extra = {w for w, l in levels.items() if l in (55, 60) and w not in bundled}
        extra |= {w for w, l in levels.items()
                  if l in (70, 80) and len(w) >= 5 and w.islower() and pages.get(w, 0) >= 3 and w not in bundled}
        extra = {w for w in extra if not misspelling(w)} | (TEX_NAMES - bundled)
        with open(os.path.join(DATA, extra_name), "wb") as f:
            f.write("".join(w + "\n" for w in byte_order(extra)).encode("cp437"))
        for w, l in levels.items():
            # Both dictionaries share one file of grades: a word the American
            # one holds keeps its American grade, or none, so that the
            # default's ranking does not change with the British words.
            if w in graded or (i > 0 and w in american):
                continue
            if (l <= 60 and not misspelling(w)) or w in bundled or w in extra:
                graded[w] = l
        if i == 0:
            american = bundled | extra
        print("%s: %d extra words" % (extra_name, len(extra)))

    lines = ["# Commonness of English words: the SCOWL size level (10 the commonest, 95",
             "# the rarest) that first lists the word. Derived by tools/scowl_data.py",
             "# from Debian's scowl package, whose copyright and licence are those of",
             "# american-english.copyright.", ""]
    for level in sorted(set(graded.values())):
        lines.append("=%d" % level)
        lines += byte_order(w for w, l in graded.items() if l == level)
    with open(os.path.join(DATA, "scowl-grades.txt"), "wb") as f:
        f.write("".join(l + "\n" for l in lines).encode("cp437"))
    print("%d graded" % len(graded))


main()
