#!/usr/bin/env bash
# Runs a link, saying every 30 s that it is still running. Used for
# link-time optimised links, which print nothing for minutes.
out="?"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [[ "${args[i]}" == "-o" ]]; then out="${args[i + 1]:-?}"; fi
done
start=$SECONDS
(
  while sleep 30; do
    echo "   still linking $out ($((SECONDS - start)) s)" >&2
  done
) &
ticker=$!
"$@"
status=$?
kill "$ticker" 2>/dev/null
wait "$ticker" 2>/dev/null
exit "$status"
