#!/usr/bin/env bash
# Regenerates the night sky's data files (bundle/data) and pictures (bundle/textures): extracts
# single files of three Debian packages and one npm package, then runs the two generators.
#   bash tools/night_sky/fetch_and_make.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download kstars-data stellarium-data xplanet-images >/dev/null
npm pack d3-celestial@0.7.35 >/dev/null
st=./usr/share/stellarium
dpkg-deb --fsys-tarfile kstars-data_*.deb | tar -x ./usr/share/kstars/stars.dat
dpkg-deb --fsys-tarfile xplanet-images_*.deb | tar -x ./usr/share/xplanet/images/earth.jpg
maps=()
for m in pluto mercury mars venus neptune uranus saturn jupiter sun moon milkyway; do
  maps+=("$st/textures/$m.png")
done
dpkg-deb --fsys-tarfile stellarium-data_*.deb |
  tar -x "${maps[@]}" "$st/landscapes/grossmugl/grossmugl_leeberg_crop11.25_2048.png"
tar xzf d3-celestial-0.7.35.tgz package/data/constellations.lines.json
python3 "$top/tools/night_sky/make_sky_data.py" ./usr/share/kstars/stars.dat \
  package/data/constellations.lines.json "$top/bundle/data"
mkdir sources
cp "$st"/textures/*.png "$st"/landscapes/grossmugl/*.png ./usr/share/xplanet/images/earth.jpg sources/
cmake --build "$build" --target make_sky_textures >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/night_sky/make_sky_textures" sources "$top/bundle/textures"
