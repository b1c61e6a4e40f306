#!/usr/bin/python3
"""Builds the star and constellation files of the night sky (bundle/data).

  stars.clean.binary             the 40010 brightest stars of stars.dat
  stars.reduced.clean.binary     the 4948 brightest of them (to about magnitude 6)
  const.coordinates.clean.binary the constellation stick figures, each vertex moved onto the
                                 stars.dat star it stands for (within 2 arc seconds)

Records are little-endian float32. A star: x, y, z, point size (16 bytes); a figure vertex: x, y, z
(12 bytes), taken in pairs as line segments. The stars.dat reader and the star index are those of
tools/universe. A direction of right ascension a and declination d is
(-sin a cos d, cos a cos d, sin d). A star's point size follows the square root of its flux:
6 x 10^(-0.1 (V - 3)), at least 1.5 (6 at magnitude 3, 3 at magnitude 6); the sprite's glow
fills about half of it.

Sources, fetched as single files (see bundle/CREDITS):
  apt-get download kstars-data; dpkg-deb --fsys-tarfile kstars-data_*.deb | tar -x \\
      ./usr/share/kstars/stars.dat
  npm pack d3-celestial@0.7.35; tar xzf d3-celestial-0.7.35.tgz package/data/constellations.lines.json
Usage: tools/night_sky/make_sky_data.py stars.dat constellations.lines.json [bundle/data]
"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "universe"))
import stars_dat  # noqa: E402
from make_universe_data import MATCH_RADIUS, StarIndex  # noqa: E402

FULL = 40010
REDUCED = 4948


def direction(ra, dec):
    """The night sky's direction of right ascension ra and declination dec (radians)."""
    return (-math.sin(ra) * math.cos(dec), math.cos(ra) * math.cos(dec), math.sin(dec))


def read_stars(path):
    """Every star of stars.dat, brightest first."""
    return sorted(stars_dat.read(path), key=lambda star: star.magnitude)


def point_size(magnitude):
    return max(1.5, 6.0 * 10 ** (-0.1 * (magnitude - 3.0)))


def write_stars(path, stars):
    with open(path, "wb") as out:
        for star in stars:
            out.write(struct.pack("<4f", *direction(star.ra, star.dec), point_size(star.magnitude)))


def write_figures(path, figures_path, stars):
    index = StarIndex(stars)
    with open(figures_path) as source:
        features = json.load(source)["features"]
    segments = 0
    unmatched = 0
    with open(path, "wb") as out:
        for feature in features:
            for line in feature["geometry"]["coordinates"]:
                points = []
                for lon, lat in line:
                    ra, dec = math.radians(lon % 360.0), math.radians(lat)
                    star = index.nearest(ra, dec, MATCH_RADIUS)
                    if star is None:
                        unmatched += 1
                    else:
                        ra, dec = star.ra, star.dec
                    points.append(direction(ra, dec))
                for start, end in zip(points, points[1:]):
                    out.write(struct.pack("<6f", *start, *end))
                    segments += 1
    return segments, unmatched


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder = sys.argv[3] if len(sys.argv) > 3 else "bundle/data"
    stars = read_stars(sys.argv[1])
    write_stars(f"{folder}/stars.clean.binary", stars[:FULL])
    write_stars(f"{folder}/stars.reduced.clean.binary", stars[:REDUCED])
    segments, unmatched = write_figures(f"{folder}/const.coordinates.clean.binary", sys.argv[2],
                                        stars)
    print(f"{len(stars)} stars read; {FULL} and {REDUCED} written (faintest V "
          f"{stars[FULL - 1].magnitude:.2f} and {stars[REDUCED - 1].magnitude:.2f}); {segments} "
          f"figure segments, {unmatched} vertices without a star within 2\"")


if __name__ == "__main__":
    main()
