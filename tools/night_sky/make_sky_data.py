#!/usr/bin/python3
"""Builds the star and constellation files of the night sky (bundle/data).

  stars.clean.binary             the 40010 brightest stars of stars.dat
  stars.reduced.clean.binary     the 4948 brightest of them (to about magnitude 6)
  const.coordinates.clean.binary the constellation stick figures, each vertex moved onto the
                                 stars.dat star it stands for (within 2 arc seconds)

Records are little-endian float32. A star: x, y, z, point size (16 bytes); a figure vertex: x, y, z
(12 bytes), taken in pairs as line segments. A direction of right ascension a and declination d is
(-sin a cos d, cos a cos d, sin d). A star's point size follows the square root of its flux:
3 x 10^(-0.1 (V - 3)), at least 1 (3 at magnitude 3, 1.5 at magnitude 6).

Sources, fetched as single files (see bundle/CREDITS):
  apt-get download kstars-data; dpkg-deb --fsys-tarfile kstars-data_*.deb | tar -x \\
      ./usr/share/kstars/stars.dat
  npm pack d3-celestial@0.7.35; tar xzf d3-celestial-0.7.35.tgz package/data/constellations.lines.json
Usage: tools/night_sky/make_sky_data.py stars.dat constellations.lines.json [bundle/data]
"""
import json
import math
import struct
import sys

FULL = 40010
REDUCED = 4948
MATCH_ARCSEC = 2.0


def direction(ra_deg, dec_deg):
    a = math.radians(ra_deg)
    d = math.radians(dec_deg)
    return (-math.sin(a) * math.cos(d), math.cos(a) * math.cos(d), math.sin(d))


def sexagesimal(text):
    sign = -1.0 if text.startswith("-") else 1.0
    digits = text.lstrip("+-")
    return sign * (float(digits[0:2]) + float(digits[2:4]) / 60 + float(digits[4:]) / 3600)


def read_stars(path):
    """(ra degrees, dec degrees, V) of every star, brightest first as the file orders them."""
    stars = []
    with open(path, encoding="latin-1") as lines:
        for line in lines:
            if line.startswith("#") or len(line) < 56:
                continue
            ra = sexagesimal(line[0:9]) * 15.0
            dec = sexagesimal(line[10:19])
            stars.append((ra, dec, float(line[45:51])))
    stars.sort(key=lambda star: star[2])
    return stars


def point_size(magnitude):
    return max(1.0, 3.0 * 10 ** (-0.1 * (magnitude - 3.0)))


def write_stars(path, stars):
    with open(path, "wb") as out:
        for ra, dec, magnitude in stars:
            out.write(struct.pack("<4f", *direction(ra, dec), point_size(magnitude)))


def matcher(stars):
    """Finds the star within MATCH_ARCSEC of a position, through a grid of one-degree cells."""
    cells = {}
    for ra, dec, _ in stars:
        cells.setdefault((int(dec + 90), int(ra) % 360), []).append((ra, dec))
    limit = math.radians(MATCH_ARCSEC / 3600)

    def nearest(ra, dec):
        best, best_angle = None, limit
        target = direction(ra, dec)
        for ddec in (-1, 0, 1):
            for dra in range(-3, 4):
                for star in cells.get((int(dec + 90) + ddec, (int(ra) + dra) % 360), []):
                    v = direction(*star)
                    dot = max(-1.0, min(1.0, sum(p * q for p, q in zip(v, target))))
                    angle = math.acos(dot)
                    if angle <= best_angle:
                        best, best_angle = star, angle
        return best

    return nearest


def write_figures(path, figures_path, stars):
    nearest = matcher(stars)
    with open(figures_path) as source:
        features = json.load(source)["features"]
    segments = 0
    unmatched = 0
    with open(path, "wb") as out:
        for feature in features:
            for line in feature["geometry"]["coordinates"]:
                points = []
                for lon, lat in line:
                    ra = lon % 360.0
                    star = nearest(ra, lat)
                    if star is None:
                        unmatched += 1
                        star = (ra, lat)
                    points.append(direction(*star))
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
          f"{stars[FULL - 1][2]:.2f} and {stars[REDUCED - 1][2]:.2f}); {segments} figure segments, "
          f"{unmatched} vertices without a star within {MATCH_ARCSEC}\"")


if __name__ == "__main__":
    main()
