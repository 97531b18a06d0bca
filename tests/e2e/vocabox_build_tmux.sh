#!/usr/bin/env bash
# vocabox in a real terminal: a base dictionary built from a word list by the
# menus alone (UserDic Read, Merge to BaseDic, BaseDic Optimize, BaseDic
# Save), then a document checked against it with kavlist; the command line's
# exit statuses; the terminal given back as it was.
set -euo pipefail
vocabox=$1
kavlist=$2
work=$(mktemp -d)
session=vocabox-build-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; } || true' EXIT
mkdir "$work/home"
printf 'apple\napples\nbanana\nbananas\ncherry\ncherries\nwalk\nwalked\nwalking\nwalks\nhappy\nunhappy\nhappiness\nthe\nand\nis\nin\na\n' > "$work/words.txt"
printf 'The apples and bananas walked in the garden.\nHappiness is a cherry.\n' > "$work/doc.txt"

tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$work" "env HOME='$work/home' KAVLIN_DIR='$work/home' PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile"
pane() { tmux capture-pane -t "$session" -p; }
keys() { tmux send-keys -t "$session" "$@"; }
wait_for() {
  for ((i = 0; i < 150; i++)); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; pane; exit 1
}

keys "$vocabox -len 10; echo rc=\$?" Enter
wait_for "rc=2"
pane | grep -qF "Usage: vocabox [-options...]" || { echo "no usage text"; pane; exit 1; }
keys "clear; $vocabox ?; echo rc=\$?" Enter
wait_for "rc=0"

keys "clear; $vocabox; echo rc=\$?" Enter
wait_for "Help=F1"
keys Left Left Enter Enter              # UserDic Read
wait_for "Enter the user dictionary name to read"
keys -l "words.txt"                    # typed over the name offered
keys Enter
wait_for "words read into user dictionary"
keys Down End Enter                    # UserDic Merge to BaseDic
wait_for "17 words moved from UserDic to BaseDic."
keys Left Down End Up Enter            # BaseDic Optimize
wait_for "Done.  8 words absorbed."
keys Down Home Down Enter              # BaseDic Save
wait_for "Enter the Base dictionary name to save"
keys -l "mine.dic"
keys Enter
wait_for 'Base dictionary written to "mine.dic" (17 words).'
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 1 ] || { echo "not on the alternate screen"; exit 1; }
keys M-x                               # nothing unsaved: no question
wait_for "rc=0"
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 0 ] || { echo "the screen was not given back"; exit 1; }

unknown=$(cd "$work" && "$kavlist" -bd mine.dic doc.txt)
[ "$unknown" = "garden" ] || { echo "kavlist with the new dictionary found: $unknown"; exit 1; }
echo "vocabox build in tmux: ok"
