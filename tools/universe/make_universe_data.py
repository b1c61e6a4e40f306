#!/usr/bin/python3
"""Builds the universe view's star, constellation, galaxy and microwave-background data.

  data/hip.binary                    bright stars: x, y, z (kpc, Milky Way frame), point size
  data/const.coordinates.3d.binary   constellation figures: segment end points x, y, z (kpc), in pairs
  data/galaxy.binary                 galaxies with a distance or a redshift: x, y, z (Gpc)
  data/galaxy.nearby.binary          galaxies within 3 Mpc: x, y, z (kpc)
  data/galaxy.named.binary           named galaxies: x, y, z (Gpc), 16-byte zero-ended ASCII name
  data/galaxy.nearby.named.binary    named galaxies within 3 Mpc: x, y, z (kpc), name
  textures/N_cmb_planck_256.png      the microwave background on six cube faces (N = 0..5), our galaxy
                                     masked out and filled with the map's own statistics

All numbers are little-endian 32-bit floats. The Milky Way frame is the catalogue core's (see
galactic.py). Sources, fetched as single files (see bundle/CREDITS):

  apt-get download kstars-data stellarium-data healpy-data
  dpkg-deb --fsys-tarfile kstars-data_*.deb | tar -x ./usr/share/kstars/stars.dat
  dpkg-deb --fsys-tarfile stellarium-data_*.deb | tar -x \
      ./usr/share/stellarium/nebulae/default/catalog.dat ./usr/share/stellarium/nebulae/default/names.dat
  dpkg-deb --fsys-tarfile healpy-data_*.deb | tar -x \
      ./usr/share/healpy/test/data/wmap_band_iqumap_r9_7yr_W_v4_udgraded32.fits \
      ./usr/share/healpy/test/data/wmap_temperature_analysis_mask_r9_7yr_v4_udgraded32.fits
  npm pack d3-celestial@0.7.35 && tar xzf d3-celestial-0.7.35.tgz package/data/constellations.lines.json

Usage: tools/universe/make_universe_data.py SOURCE_ROOT [bundle folder]
(SOURCE_ROOT holds the usr/ tree and package/; the CMB needs python3-healpy and python3-pil.)
"""
import json
import math
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dso_catalog  # noqa: E402
import galactic  # noqa: E402
import stars_dat  # noqa: E402

BRIGHTEST_STARS_MAGNITUDE = 6.5
# Parallaxes below about a milliarcsecond are within their own error, so such stars would be
# placed anywhere out to the far side of the galaxy: only stars within a kiloparsec are placed.
MINIMUM_PARALLAX_MAS = 1.0
# A vertex of a constellation figure belongs to the catalogue star closest to it within this.
MATCH_RADIUS = math.radians(2 / 3600)
NEARBY_GALAXIES_KPC = 3000.0
NAME_BYTES = 16
KPC_PER_GPC = 1e6


def star_point_size(magnitude):
    """Sprite size before the layer's factor: 1 for the brightest stars, a fifth at magnitude 6.5."""
    return min(1.0, 10 ** (-0.2 * (magnitude + 1.5) * 0.5))


def bright_stars(stars):
    return [s for s in stars if s.magnitude <= BRIGHTEST_STARS_MAGNITUDE and s.parallax_mas >= MINIMUM_PARALLAX_MAS]


def unit(ra, dec):
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


class StarIndex:
    """Stars in cells of one degree of declination, for the nearest-star look-up."""

    def __init__(self, stars):
        self.cells = {}
        for star in stars:
            self.cells.setdefault(math.floor(math.degrees(star.dec)), []).append(star)

    def nearest(self, ra, dec, radius):
        target = unit(ra, dec)
        best, best_angle = None, radius
        band = math.floor(math.degrees(dec))
        for cell in (band - 1, band, band + 1):
            for star in self.cells.get(cell, []):
                v = unit(star.ra, star.dec)
                dot = max(-1.0, min(1.0, sum(a * b for a, b in zip(target, v))))
                angle = math.acos(dot)
                if angle <= best_angle:
                    best, best_angle = star, angle
        return best


def constellation_segments(lines_json, stars):
    """Segment end points of every figure, each vertex at its star's distance; the vertices that
    match no star with a parallax are returned apart, never guessed. (A figure's star is placed
    at its catalogue distance even where that is uncertain: the figure must stay whole.)"""
    index = StarIndex([s for s in stars if s.parallax_mas > 0])
    segments, unmatched, vertices = [], [], 0
    for feature in lines_json["features"]:
        for line in feature["geometry"]["coordinates"]:
            placed = []
            for ra_degrees, dec_degrees in line:
                vertices += 1
                ra = math.radians(ra_degrees % 360)
                dec = math.radians(dec_degrees)
                star = index.nearest(ra, dec, MATCH_RADIUS)
                if star is None:
                    unmatched.append((feature["id"], ra_degrees, dec_degrees))
                    placed.append(None)
                else:
                    placed.append(galactic.position_in_milky_way(star.ra, star.dec, star.distance_kpc))
            for a, b in zip(placed, placed[1:]):
                if a is not None and b is not None:
                    segments.append((a, b))
    return segments, unmatched, vertices


def read_names(path):
    """Common names by catalogue designation, e.g. ("NGC", 224) -> "Andromeda Galaxy"; the first
    name given for an object is its preferred one."""
    names = {}
    pattern = re.compile(r'_\("([^"]*)"\)')
    with open(path, encoding="utf-8") as source:
        for line in source:
            if line.startswith("#") or len(line) < 21:
                continue
            prefix, ident = line[0:5].strip(), line[5:20].strip()
            match = pattern.search(line[20:])
            if match and ident.isdigit():
                names.setdefault((prefix, int(ident)), match.group(1))
    return names


def short_name(name):
    """A name that fits the 15 characters of a name record, or None: the name, the name without
    "Galaxy", the abbreviation the name gives in brackets, or the initials of its words."""
    abbreviation = re.fullmatch(r".*\(([A-Za-z0-9 ]+)\)", name)
    words = [word for word in name.split() if word[0].isalpha()]
    initials = "".join(word[0] for word in words) if len(words) >= 3 else ""
    for candidate in (name, name.removesuffix(" Galaxy"), abbreviation and abbreviation.group(1), initials):
        if candidate and len(candidate) < NAME_BYTES and candidate.isascii():
            return candidate
    return None


def galaxy_name(galaxy, names):
    keys = [("NGC", galaxy.ngc), ("IC", galaxy.ic)] + [
        (prefix, galaxy.designations.get(prefix, 0)) for prefix in ("M", "PGC", "UGC", "C")]
    for key in keys:
        if key[1] and key in names:
            name = short_name(names[key])
            if name:
                return name
    return None


# Flat cosmology of the Planck results, for distances from redshifts.
HUBBLE_KM_S_MPC = 67.7
MATTER_DENSITY = 0.31
LIGHT_KM_S = 299792.458
# Redshifts beyond this are quasars and errors rather than galaxies of the catalogue.
LARGEST_REDSHIFT = 2.0
# Within the local flow (about 13 Mpc) peculiar velocities of a few hundred km/s outweigh the
# expansion: a redshift places a galaxy there no better than at random.
SMALLEST_DISTANCE_REDSHIFT = 0.003
# Beyond the local flow the catalogue's own distances stand only where it also gives a redshift:
# without one, some 49,500 faint galaxies (no magnitude either) carry distances in a narrow band
# around 35 Mpc, a shell that no survey sees and that would outshine every real structure.
NO_REDSHIFT = 99.0
# The catalogue's object types that are galaxies: galaxy, active, radio and interacting galaxies.
GALAXY_TYPES = {0, 1, 2, 3}

# Published distances (kpc, heliocentric) of Local Group and nearby galaxies that the catalogue
# places wrongly or gives only a redshift for, by PGC number. From McConnachie 2012, AJ 144, 4
# (the Local Group) and Karachentsev et al. 2013, AJ 145, 101 (the M81 group, Centaurus A).
PUBLISHED_DISTANCES_KPC = {
    3085: 64,      # Small Magellanic Cloud
    29488: 254,    # Leo I
    34176: 233,    # Leo II
    54074: 76,     # Ursa Minor dwarf
    63616: 459,    # NGC 6822, Barnard's Galaxy
    3844: 755,     # IC 1613
    1305: 794,     # IC 10
    28868: 798,    # Leo A
    71538: 920,    # Pegasus dwarf irregular
    143: 933,      # Wolf-Lundmark-Melotte
    65367: 1071,   # Aquarius dwarf (DDO 210)
    6830: 415,     # Phoenix dwarf
    29128: 1300,   # NGC 3109
    28913: 1426,   # Sextans B
    23324: 3390,   # Holmberg II
    28757: 3610,   # Holmberg IX
    27605: 3840,   # Holmberg I
    46957: 3800,   # Centaurus A
}


def comoving_distance_kpc(redshift, steps=2000):
    """Line-of-sight comoving distance: the distance that places a galaxy in today's universe."""
    total, dz = 0.0, redshift / steps
    for k in range(steps):
        z = (k + 0.5) * dz
        total += dz / math.sqrt(MATTER_DENSITY * (1 + z) ** 3 + 1 - MATTER_DENSITY)
    return LIGHT_KM_S / HUBBLE_KM_S_MPC * total * 1000.0


def designation_keys(record):
    keys = {(name, value) for name, value in record.designations.items()}
    keys |= {("NGC", record.ngc)} if record.ngc else set()
    keys |= {("IC", record.ic)} if record.ic else set()
    return keys


def galaxies(records):
    """Galaxies with a distance: a published one for the Local Group and its neighbours, else the
    catalogue's own (beyond the local flow only where a redshift backs it), else (beyond the local
    flow) the one its redshift gives (most of the farther galaxies have only a redshift). An object that the catalogue also lists under another type
    (a nebula entered twice) is no galaxy."""
    elsewhere = set()
    for r in records:
        if r.object_type not in GALAXY_TYPES:
            elsewhere |= designation_keys(r)
    found = []
    for r in records:
        if r.object_type not in GALAXY_TYPES or designation_keys(r) & elsewhere:
            continue
        published = PUBLISHED_DISTANCES_KPC.get(r.designations.get("PGC", 0))
        if published:
            r.distance_kpc = float(published)
        elif r.redshift >= NO_REDSHIFT and r.distance_kpc > comoving_distance_kpc(SMALLEST_DISTANCE_REDSHIFT):
            continue
        elif r.distance_kpc <= 0 and SMALLEST_DISTANCE_REDSHIFT <= r.redshift <= LARGEST_REDSHIFT:
            r.distance_kpc = comoving_distance_kpc(r.redshift)
            r.distance_from_redshift = True
        if r.distance_kpc > 0:
            found.append(r)
    return found


def named_galaxies(cloud, names):
    """(galaxy, name) pairs: a name of several records (a galaxy and its small companion listed
    under the same NGC number) goes to the brightest of them only."""
    brightest = {}
    for g in cloud:
        name = galaxy_name(g, names)
        if name and (name not in brightest or g.magnitude_v < brightest[name].magnitude_v):
            brightest[name] = g
    return [(g, n) for g, n in ((g, galaxy_name(g, names)) for g in cloud) if n and brightest[n] is g]


def galaxy_position(galaxy, unit_kpc):
    x, y, z = galactic.position_in_milky_way(galaxy.ra, galaxy.dec, galaxy.distance_kpc)
    return (x / unit_kpc, y / unit_kpc, z / unit_kpc)


def named_record(position, name):
    encoded = name.encode("ascii")[:NAME_BYTES - 1]
    return struct.pack("<3f", *position) + encoded + bytes(NAME_BYTES - len(encoded))


# The Planck team's colour scale for temperature maps, from cold to hot.
CMB_COLOURS = [(0.0, (0, 0, 255)), (0.17, (0, 112, 255)), (0.33, (0, 221, 255)), (0.5, (255, 237, 217)),
               (0.67, (255, 180, 0)), (0.83, (255, 75, 0)), (1.0, (100, 0, 0))]


# The seed of the sky that stands in for the masked part of the microwave background.
CMB_FILL_SEED = 1965


def cmb_background(sky, mask, seed=CMB_FILL_SEED):
    """The microwave background without our galaxy: the pixels that the analysis mask leaves out
    (the galactic plane and the brightest sources) are filled with a random sky of the map's own
    mean and angular power spectrum, measured on the pixels it keeps."""
    import healpy
    import numpy as np

    keep = (mask > 0.5) & (sky > healpy.UNSEEN)
    if keep.all():
        return sky.copy()
    mean = sky[keep].mean()
    masked = np.where(keep, sky - mean, 0.0)
    spectrum = healpy.anafast(masked) / keep.mean()  # the kept fraction of the sky
    np.random.seed(seed)
    fill = healpy.synfast(spectrum, healpy.get_nside(sky))
    # The random sky is made to the measured spread, whatever the spectrum's estimate gave.
    fill = fill / fill.std() * sky[keep].std() + mean
    return np.where(keep, sky, fill)


def cmb_faces(fits_path, mask_path, textures, size=256):
    import healpy
    import numpy as np
    from PIL import Image

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "graphics"))
    from make_textures import face_directions

    sky = cmb_background(healpy.read_map(fits_path, field=0), healpy.read_map(mask_path))
    # The scale spans three standard deviations of the sky on either side of its median.
    centre, spread = np.median(sky), 3 * np.std(sky)
    stops = np.array([s for s, _ in CMB_COLOURS])
    colours = np.array([c for _, c in CMB_COLOURS], float)
    for face in range(6):
        x, y, z = face_directions(face, size)
        norm = np.sqrt(x * x + y * y + z * z)
        latitude = np.arcsin(z / norm)
        longitude = np.arctan2(-x, y)  # the Milky Way frame's x = -cos b sin l, y = cos b cos l
        values = healpy.get_interp_val(sky, np.pi / 2 - latitude, longitude % (2 * np.pi))
        t = np.clip((values - centre) / (2 * spread) + 0.5, 0, 1)
        rgb = np.stack([np.interp(t, stops, colours[:, k]) for k in range(3)], axis=-1)
        Image.fromarray(rgb.astype(np.uint8), "RGB").save(
            os.path.join(textures, f"{face}_cmb_planck_{size}.png"), optimize=True)


def write_floats(path, rows):
    with open(path, "wb") as out:
        for row in rows:
            out.write(struct.pack(f"<{len(row)}f", *row))


def main():
    source = sys.argv[1]
    bundle = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "bundle")
    data, textures = os.path.join(bundle, "data"), os.path.join(bundle, "textures")

    stars = stars_dat.read(os.path.join(source, "usr/share/kstars/stars.dat"))
    bright = bright_stars(stars)
    write_floats(os.path.join(data, "hip.binary"),
                 [galactic.position_in_milky_way(s.ra, s.dec, s.distance_kpc) + (star_point_size(s.magnitude),)
                  for s in bright])
    print(f"hip: {len(bright)} stars to magnitude {BRIGHTEST_STARS_MAGNITUDE}")

    with open(os.path.join(source, "package/data/constellations.lines.json")) as lines:
        segments, unmatched, vertices = constellation_segments(json.load(lines), stars)
    write_floats(os.path.join(data, "const.coordinates.3d.binary"), [p for segment in segments for p in segment])
    print(f"constellations: {len(segments)} segments; {vertices - len(unmatched)} of {vertices} vertices matched")
    for figure, ra, dec in unmatched:
        print(f"  no star with a parallax within 2 arc seconds of {figure} ({ra}, {dec})")

    _, _, records = dso_catalog.read(os.path.join(source, "usr/share/stellarium/nebulae/default/catalog.dat"))
    names = read_names(os.path.join(source, "usr/share/stellarium/nebulae/default/names.dat"))
    cloud = galaxies(records)
    # Nearby, peculiar motions outweigh the expansion: redshifts place nothing there.
    nearby = [g for g in cloud if g.distance_kpc <= NEARBY_GALAXIES_KPC and not g.distance_from_redshift]
    write_floats(os.path.join(data, "galaxy.binary"), [galaxy_position(g, KPC_PER_GPC) for g in cloud])
    write_floats(os.path.join(data, "galaxy.nearby.binary"), [galaxy_position(g, 1.0) for g in nearby])
    named = named_galaxies(cloud, names)
    with open(os.path.join(data, "galaxy.named.binary"), "wb") as out:
        for galaxy, name in named:
            out.write(named_record(galaxy_position(galaxy, KPC_PER_GPC), name))
    nearby_named = [(g, n) for g, n in named if g in nearby]
    with open(os.path.join(data, "galaxy.nearby.named.binary"), "wb") as out:
        for galaxy, name in nearby_named:
            out.write(named_record(galaxy_position(galaxy, 1.0), name))
    print(f"galaxies: {len(cloud)} with a distance, {len(nearby)} nearby, {len(named)} named, "
          f"{len(nearby_named)} nearby named")

    maps = os.path.join(source, "usr/share/healpy/test/data")
    cmb_faces(os.path.join(maps, "wmap_band_iqumap_r9_7yr_W_v4_udgraded32.fits"),
              os.path.join(maps, "wmap_temperature_analysis_mask_r9_7yr_v4_udgraded32.fits"), textures)
    print("microwave background: six faces")


if __name__ == "__main__":
    main()
