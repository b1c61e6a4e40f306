#!/usr/bin/env bash
# Regenerates bundle/images: extracts the surface maps the pictures are drawn from out of two
# Debian packages (single files only) and runs make_object_images on them.
#   bash tools/object_images/fetch_and_make.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download stellarium-data xplanet-images >/dev/null
textures=./usr/share/stellarium/textures
maps=(mercury venus mars jupiter saturn saturn_rings_radial uranus neptune pluto moon io europa
      ganymede callisto titan triton charon phobos deimos enceladus mimas tethys dione rhea iapetus
      miranda ariel umbriel titania oberon)
files=()
for m in "${maps[@]}"; do files+=("$textures/$m.png"); done
dpkg-deb --fsys-tarfile stellarium-data_*.deb | tar -x "${files[@]}"
dpkg-deb --fsys-tarfile xplanet-images_*.deb | tar -x ./usr/share/xplanet/images/earth.jpg
mkdir maps
cp "$textures"/*.png ./usr/share/xplanet/images/earth.jpg maps/
cmake --build "$build" --target make_object_images >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/object_images/make_object_images" maps "$top/bundle/images"
