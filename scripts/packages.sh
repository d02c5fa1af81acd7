# Sourced by scripts/run and scripts/test: the Debian 12 packages the build needs,
# installed when missing (as root), or the one line a user runs first. python3 runs
# the art check of the tests (scripts/make_art --check); rendering the art needs more
# (librsvg2-bin), which scripts/make_art installs itself.

VARNELLE_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpixman-1-dev
  libcurl4-openssl-dev rapidjson-dev libpugixml-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-ttf
  python3
)

varnelle_missing_packages() {
  local p
  for p in "${VARNELLE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$p"
    fi
  done
}

varnelle_ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "varnelle: not a Debian system; assuming the build dependencies are installed" >&2
    return 0
  fi
  local missing
  mapfile -t missing < <(varnelle_missing_packages)
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "varnelle: installing ${missing[*]}" >&2
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "varnelle: missing Debian packages; run this first:" >&2
    echo "sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}
