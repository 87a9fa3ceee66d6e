#!/usr/bin/env bash
# The client's main jobs, built optimised (only the program and what it links,
# with the built-in content it loads):
#   bash scripts/run.sh [args]          the headless battle simulator: three
#       battles of each mode's level with bots, the summary and where the report
#       went; arguments go to trelk_headless (try --help, --list, --level ID).
#   bash scripts/run.sh session [options] [steps] the client executable on a
#       simulated clock, its person a script of steps (default: the whole
#       session); the arguments go to trelk_client (try --help), e.g.
#       `--screenshots build/release/shots` for the screenshot tour or
#       `--window` for the window.
#   bash scripts/run.sh tour [parts]    pictures of what the client draws in
#       build/release/tour/: the renderer's sample frame, every built-in
#       sprite sheet, every built-in screen template, a battlefield, the
#       battles of every mode and their HUD, the dialogs around a battle,
#       the hero, deck and profile screens, the shop and gacha screens, the
#       social screens and the replay browser, the home screen and HUD in
#       four languages (parts: render sheets screens world battles hud
#       dialogs meta shop social progress devtools languages).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
jobs="$(trelk_jobs)"
# The build's lines go to standard error, so that standard output holds only
# what the program prints.
TRELK_LTO_JOBS="$(trelk_lto_jobs)"
export TRELK_LTO_JOBS
cmake --preset release >/dev/null
if [[ "${1:-}" == "session" ]]; then
  shift
  # Options alone (no step, no script, no window) run the whole session.
  steps_given=0
  args=("$@")
  for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
      --script | --window) steps_given=1 ;;
      --data | --resources | --seed | --window-frames | --screenshots | --frames) i=$((i + 1)) ;;
      --*) ;;
      *) steps_given=1 ;;
    esac
  done
  [[ $steps_given -eq 0 ]] && set -- "$@" login-mock first-hero tutorial-battle ui-tutorial home gacha level-up deck profile lobby-battle private-room replay battle-essence battle-survive battle-towers battle-zombies battle-deathmatch battle-boss alliance leaderboards inbox idle login-mock quit
  echo "== build (release) trelk_client with $jobs parallel jobs" >&2
  cmake --build --preset release -j "$jobs" --target trelk_client >&2
  echo "== trelk_client $*" >&2
  exec build/release/apps/trelk_client --data build/release/trelk-client-data "$@"
fi
if [[ "${1:-}" == "tour" ]]; then
  shift
  echo "== build (release) trelk_tour with $jobs parallel jobs" >&2
  cmake --build --preset release -j "$jobs" --target trelk_tour >&2
  exec build/release/apps/trelk_tour "$@"
fi
echo "== build (release) trelk_headless with $jobs parallel jobs" >&2
cmake --build --preset release -j "$jobs" --target trelk_headless >&2
echo "== trelk_headless $*" >&2
exec build/release/apps/trelk_headless "$@"
