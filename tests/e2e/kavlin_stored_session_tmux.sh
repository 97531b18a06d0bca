#!/usr/bin/env bash
# A session of tests/sessions (see its README) in a real terminal: its keys,
# in the words tmux's send-keys takes, sent one word at a time once the
# screen has settled, then the exit status and every file of its out/.
# A session that needs what only the headless back end does (ending in the
# middle, running as another user) is skipped.
set -euo pipefail
kavlin=$1 folder=$2
if [ -e "$folder/read-only" ] || [ "$(cat "$folder/status" 2>/dev/null)" = 70 ]; then
  echo "$(basename "$folder"): headless only"; exit 77
fi
. "$(dirname "$0")/tmux_setup.sh" "kavlin-$(basename "$folder")"
[ ! -d "$folder/in" ] || cp -a "$folder/in/." "$work/"
args=$(cat "$folder/args" 2>/dev/null || echo "-ud mine.dic doc.txt")
env=$(tr '\n' ' ' < "$folder/env" 2>/dev/null || true)
args=${args//\$DIR/$work} env=${env//\$DIR/$work}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_session -u

# A key typed while kavlin seeks the candidates is taken by the search and
# lost, so each waits until the screen has stayed as it is for 0.3 s.
settled() {
  local before now same=0
  before=$(pane)
  for ((i = 0; i < 300; i++)); do
    sleep 0.1
    now=$(pane)
    if [ "$now" = "$before" ]; then ((++same < 3)) || return 0; else same=0; fi
    before=$now
  done
  echo "the screen did not settle"; pane; exit 1
}

keys "env $env $kavlin $args; echo rc=\$?" Enter
sleep 0.3
while IFS= read -r line || [ -n "$line" ]; do
  line=$(sed -E 's/(^|[[:space:]])#.*//' <<< "$line")
  for word in $line; do
    settled
    [ "$word" = "(wait)" ] || keys -- "$word"
  done
done < "$folder/keys"
wait_for "rc=$(cat "$folder/status" 2>/dev/null || echo 0)"

(cd "$folder/out" && find . -type f) | while read -r f; do
  cmp -s "$folder/out/$f" "$work/$f" || { echo "$f differs:"; od -c "$work/$f" | head; exit 1; }
done
echo "$(basename "$folder") in tmux: ok"
