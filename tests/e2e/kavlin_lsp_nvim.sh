#!/usr/bin/env bash
# Neovim's built-in client as kavlin-lsp's client, headless, with a user
# dictionary of its own.
set -euo pipefail
server=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
HOME=$work XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work XDG_STATE_HOME=$work XDG_CACHE_HOME=$work \
  KAVLIN_DIR=$work WORK=$work KAVLIN_LSP=$server LC_ALL=C.UTF-8 \
  timeout 60 nvim --headless --clean -u NONE -c "luafile $here/kavlin_lsp_nvim.lua"
