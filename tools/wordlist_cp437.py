#!/usr/bin/env python3
"""Turns a UTF-8 word list into the code page 437 bytes the programs use.

Words with a character that code page 437 lacks are left out.
usage: wordlist_cp437.py IN OUT
"""
import sys

def main(src, dst):
    kept = dropped = 0
    with open(src, encoding="utf-8") as fin, open(dst, "wb") as fout:
        for line in fin:
            word = line.rstrip("\n")
            try:
                fout.write(word.encode("cp437") + b"\n")
                kept += 1
            except UnicodeEncodeError:
                dropped += 1
    print(f"{kept} words kept, {dropped} left out")

if __name__ == "__main__":
    main(*sys.argv[1:3])
