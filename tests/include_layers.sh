#!/usr/bin/env bash
# Holds the sources to the layer order: a file of a layered folder may
# include its own folder and the folders of the layers below, nothing above
# or beside it. Arguments: the source root, then the layers lowest first,
# each a folder or several separated by spaces (one argument per layer).
# Every include against the order is named with its file and line, and so
# is an include that names no folder, which would hide where the file lies:
# only the headers the build generates (help_seek.h) have none.
set -euo pipefail
root=$1
shift

levels=""
n=0
for layer in "$@"; do
  for folder in $layer; do levels+="$folder=$n "; done
  n=$((n + 1))
done

cd "$root"
folders=$(for layer in "$@"; do echo $layer; done)
# shellcheck disable=SC2086
find $folders -maxdepth 1 -type f \( -name '*.cc' -o -name '*.h' \) | sort |
  xargs grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v levels="$levels" '
    BEGIN {
      split(levels, pairs, " ")
      for (i in pairs) { split(pairs[i], kv, "="); level[kv[1]] = kv[2] }
    }
    {
      split($0, at, ":")
      file = at[1]; line = at[2]
      split(file, path, "/"); from = path[1]
      match($0, /"[^"]*"/); included = substr($0, RSTART + 1, RLENGTH - 2)
      split(included, target, "/"); to = target[1]
      if (to == from) next
      if (included !~ /\//) {
        if (included == "help_seek.h") next
        why = "names no folder"
      } else if (!(to in level)) why = to " is in no layer"
      else if (level[to] > level[from]) why = to " lies above " from
      else if (level[to] == level[from]) why = to " lies beside " from
      else next
      printf "%s:%s: includes \"%s\": %s\n", file, line, included, why
      bad++
    }
    END {
      if (bad) { printf "%d include(s) against the layer order\n", bad; exit 1 }
    }'
