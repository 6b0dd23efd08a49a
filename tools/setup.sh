# Sourced by ./play, ./check and the tools that need more (they name it in `extra_packages` first): installs
# what is missing and configures build/.

packages=(
  g++ cmake ninja-build ccache mold pkg-config clang-format git ca-certificates
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev libfmt-dev libglm-dev libcli11-dev
  libstb-dev libcurl4-openssl-dev libv4l-dev libpolyclipping-dev
  librsvg2-dev libfreetype-dev fonts-dosis espeak-ng
  libgtest-dev libgmock-dev
  "${extra_packages[@]}"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=${JOBS:-$(nproc)}
[[ -f build/build.ninja ]] || cmake -S . -B build -G Ninja
