#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
# Arguments name extra groups: "fuzz" adds the compiler and runtime of the fuzz targets, "bench" the other
# players the benchmarks compare with (never needed by the program or its tests), "fonts" what the pattern
# font generator reads (make fonts).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  xvfb xauth xdotool
  libasound2-dev
  desktop-file-utils shared-mime-info
)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang-16 libclang-rt-16-dev) ;;
    bench) packages+=(libxmp-dev libopenmpt-dev) ;;
    fonts) packages+=(python3-pil fonts-dejavu-core fonts-terminus-otb fonts-spleen xfonts-base) ;;
    *) echo "deps: unknown group $group" >&2; exit 1 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
