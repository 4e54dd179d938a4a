#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
# Arguments name extra groups: "fuzz" adds the compiler and runtime of the fuzz targets, "bench" the benchmark
# library and the other players the benchmarks compare with (never needed by the program or its tests),
# "fonts" what the pattern font generator reads (make fonts), "format" and "tidy" the clang tools of
# make format and make tidy.
# Another apt-get or dpkg at work is waited for (up to 10 minutes), and a package left half-installed or
# half-configured by an interrupted run is configured again rather than taken for missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  xvfb xauth xdotool x11-utils openbox libxtst-dev gdb
  libasound2-dev
  desktop-file-utils shared-mime-info
)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang-16 libclang-rt-16-dev) ;;
    bench) packages+=(libbenchmark-dev libxmp-dev libopenmpt-dev) ;;
    fonts) packages+=(python3-pil fonts-dejavu-core fonts-terminus-otb fonts-spleen xfonts-base) ;;
    format) packages+=(clang-format) ;;
    tidy) packages+=(clang-tidy) ;;
    *) echo "deps: unknown group $group" >&2; exit 1 ;;
  esac
done

missing=()
unfinished=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    "install ok installed") ;;
    *" half-configured" | *" unpacked" | *" half-installed" | *" triggers-awaited" | *" triggers-pending")
      unfinished+=("$p") ;;
    *) missing+=("$p") ;;
  esac
done

[ ${#missing[@]} -eq 0 ] && [ ${#unfinished[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "deps: missing packages (${missing[*]} ${unfinished[*]}) and neither root nor sudo" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)

if [ ${#unfinished[@]} -gt 0 ]; then
  echo "deps: finishing the installation of ${unfinished[*]}"
  # dpkg itself does not wait for the lock: try again while another package tool holds it.
  for attempt in $(seq 120); do
    if out=$("${sudo_cmd[@]}" dpkg --configure -a 2>&1); then break; fi
    if ! grep -qi 'lock' <<<"$out" || [ "$attempt" -eq 120 ]; then
      echo "$out" >&2
      exit 1
    fi
    sleep 5
  done
  "${apt_get[@]}" install -y -qq --no-install-recommends -f
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  "${apt_get[@]}" update -qq
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
