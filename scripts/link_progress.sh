#!/usr/bin/env bash
# Runs a link, saying every 30 s that it is still running. Used for
# link-time optimised links, which print nothing for minutes. With
# TRELK_LTO_JOBS=N in the environment, the link's -flto=auto becomes -flto=N:
# the job count comes from here, not from the link line, so that another
# count does not make the build tool relink.
out="?"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [[ "${args[i]}" == "-o" ]]; then out="${args[i + 1]:-?}"; fi
  if [[ "${args[i]}" == "-flto=auto" && "${TRELK_LTO_JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
    args[i]="-flto=$TRELK_LTO_JOBS"
  fi
done
set -- "${args[@]}"
start=$SECONDS
# The sleep holds no output stream, so that a reader of the link's output
# is not kept waiting for it once the link is done.
(
  while sleep 30 </dev/null >/dev/null 2>&1; do
    echo "   still linking $out ($((SECONDS - start)) s)" >&2
  done
) &
ticker=$!
"$@"
status=$?
kill "$ticker" 2>/dev/null
wait "$ticker" 2>/dev/null
exit "$status"
