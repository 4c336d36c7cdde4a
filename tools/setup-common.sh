# Shared set-up steps of tools/run-editor and tools/run-tests.
# Sourced, not run: it defines functions and changes into the repository root.

# The repository root is the folder above tools/, wherever the caller stands.
FRETLY_ROOT="$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)"
cd -- "$FRETLY_ROOT" || exit 1

# Debian packages the build and the tests need (python3-mido reads the MIDI
# files back in the tests, as a second opinion; libfluidsynth-dev gives the
# synthesizer's header, whose types the sound code is checked against).
FRETLY_PACKAGES=(
  cmake g++ make pkg-config
  libncurses-dev
  libgtest-dev libgmock-dev
  libvterm-dev
  libbenchmark-dev
  libpugixml-dev
  libzip-dev
  libxml2-utils
  python3-mido
  libfluidsynth3 libfluidsynth-dev timgm6mb-soundfont
)

# What the tests need besides: MuseScore 3 reads the MusicXML files (the
# test is skipped without it). tools/run-tests installs it.
FRETLY_TEST_PACKAGES=(musescore3)

# What the fuzz targets need besides: clang and its libFuzzer. tools/run-tests
# installs them with the others before its first build.
FRETLY_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The editor the benchmark fretly_bench_beside measures Fretly beside; nothing
# else needs it. tools/run-tests installs it with the others.
FRETLY_BENCH_PACKAGES=(nano)

fretly_jobs() {
  echo "${FRETLY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# Prints the packages of FRETLY_PACKAGES that are not installed, one a line.
fretly_missing_packages() {
  local pkg status
  for pkg in "${FRETLY_PACKAGES[@]}" "$@"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs what is missing of FRETLY_PACKAGES and of the packages named when
# run as root; otherwise prints the one command that would do it and fails.
fretly_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: no dpkg-query here; not a Debian system, so the packages are not checked." >&2
    echo "setup: the build needs: ${FRETLY_PACKAGES[*]} $*" >&2
    return 0
  fi

  local missing=()
  mapfile -t missing < <(fretly_missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  if [[ "$(id -u)" != "0" ]]; then
    echo "setup: missing Debian packages: ${missing[*]}" >&2
    echo "setup: install them as root, then run this again:" >&2
    echo "apt-get install -y ${missing[*]}"
    return 1
  fi

  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q </dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Configures and builds into build/ the given target ("all": everything).
fretly_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(fretly_jobs)" --target "$1"
}

# The tests built with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of their own.
fretly_build_sanitized() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFRETLY_SANITIZE=ON -DFRETLY_BENCH=OFF
  cmake --build build-sanitize -j"$(fretly_jobs)"
}

# Makes the working folder (default: work/) and copies into it every default
# data file of data/ that it does not hold yet. Existing files are never
# touched.
fretly_prepare_workdir() {
  local dir="${1:-work}"
  local src name
  mkdir -p -- "$dir"
  for src in data/*; do
    [[ -f "$src" ]] || continue
    name="$(basename -- "$src")"
    if [[ ! -e "$dir/$name" ]]; then
      cp -- "$src" "$dir/$name"
    fi
  done
}
