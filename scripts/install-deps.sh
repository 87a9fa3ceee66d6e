#!/usr/bin/env bash
# Installs the Debian packages the build, tests, fuzzing and benchmarks need.
# Idempotent: runs apt-get only when a package is missing. make is there for
# the link-time optimiser, which runs its code generation in parallel through it.
set -euo pipefail

PACKAGES=(
  cmake ninja-build make g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  zlib1g-dev libbz2-dev nlohmann-json3-dev libcurl4-openssl-dev
  libasio-dev libssl-dev
  bsdiff protobuf-compiler libprotobuf-dev
  python3 ca-certificates
  libcairo2-dev libpango1.0-dev libfribidi-dev libsdl2-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-hosny-amiri fonts-wqy-microhei
  # A window test closes its X window from outside, on a virtual screen.
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# One line per package, so that a first run shows its progress; a failed
# install still fails the script.
set +e
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" |
  grep --line-buffered -E "^(Unpacking|Setting up) " >&2
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "install-deps: apt-get install failed ($status)" >&2
  exit "$status"
fi
