# Sourced by the set-up scripts. trelk_jobs prints the number of parallel
# compile jobs for this machine: one per core, but no more than the available
# memory holds at 1.5 GB a job (a unit needs about 1 GB; the margin is for
# the heaviest), and at least one. TRELK_JOBS, when set, wins.
trelk_jobs() {
  if [[ -n "${TRELK_JOBS:-}" ]]; then
    echo "$TRELK_JOBS"
    return
  fi
  local cores avail_kb jobs
  cores="$(nproc)"
  avail_kb="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
  jobs="$cores"
  if [[ -n "$avail_kb" ]]; then
    local by_memory=$((avail_kb / (1536 * 1024)))
    ((by_memory < jobs)) && jobs="$by_memory"
  fi
  ((jobs < 1)) && jobs=1
  echo "$jobs"
}

# trelk_lto_jobs prints the code-generation jobs of a link-time optimised link:
# TRELK_JOBS when set, else one per core. The scripts put it in the
# environment as TRELK_LTO_JOBS, where the link launcher
# (scripts/link_progress.sh) reads it; it is no part of the link line, so
# that another count relinks nothing.
trelk_lto_jobs() {
  echo "${TRELK_JOBS:-$(nproc)}"
}
