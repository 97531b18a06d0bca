# Sourced by the tmux tests, with the session's name as its argument: a
# scratch folder `work` to run in, which is also the shell's HOME and
# KAVLIN_DIR (set `home` before start_session for another one), so the
# user's own files stay out; a shell that keeps no history; and a clean-up
# that cannot turn a passed test into a failed one.
work=$(mktemp -d)
home=$work
session=$1-$$
target=$session  # the pane that keys, pane and wait_for work on
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; } || true' EXIT

test_shell() { echo "env HOME='$home' KAVLIN_DIR='$home' PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile"; }
start_session() {  # options for tmux itself
  tmux "$@" -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$work" "$(test_shell)"
}
open_window() { tmux new-window -t "$session" -c "$work" "$(test_shell)"; }

keys() { tmux send-keys -t "$target" "$@"; }
pane() { tmux capture-pane -t "$target" -p "$@"; }  # options for capture-pane
wait_for() {  # text, then options for capture-pane
  local text=$1; shift
  for ((i = 0; i < 150; i++)); do
    pane "$@" | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $text"; pane "$@"; exit 1
}
