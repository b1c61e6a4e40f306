"""Tests of the universe data generator's readers and rules on small streams made here, and of its
committed galaxies against published distances."""
import gzip
import math
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dso_catalog  # noqa: E402
import make_universe_data  # noqa: E402
import stars_dat  # noqa: E402


def qstring(text):
    if text is None:
        return struct.pack(">I", 0xFFFFFFFF)
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def record(number, ra=0.5, dec=0.2, distance=778.0, object_type=0, ngc=224, eso="56-115", redshift=-0.001):
    out = struct.pack(">Idddd", number, ra, dec, 4.36, 3.4) + struct.pack(">I", object_type)
    out += qstring("SA(s)b") + struct.pack(">ddI", 3.15, 1.02, 45)
    out += struct.pack(">dddddd", redshift, 1e-5, 0, 0, distance, 34) + struct.pack(">II", ngc, 0)
    for name in dso_catalog.DESIGNATIONS:
        if name in dso_catalog.STRING_FIELDS:
            out += qstring(eso if name == "ESO" else "")
        else:
            out += struct.pack(">I", 31 if name == "M" else 0)
    return out


HEADER = qstring("3.16") + qstring("standard")


class DeepSkyCatalogTest(unittest.TestCase):
    def test_reads_records_to_the_exact_end(self):
        _, _, records = dso_catalog.decode(HEADER + record(1) + record(2, distance=0, eso=None))
        self.assertEqual([r.number for r in records], [1, 2])
        self.assertEqual(records[0].ngc, 224)
        self.assertEqual(records[0].designations, {"M": 31, "ESO": "56-115"})
        self.assertAlmostEqual(records[0].distance_kpc, 778.0)
        self.assertEqual(len(make_universe_data.galaxies(records)), 1)

    def test_refuses_streams_that_do_not_end_after_a_record(self):
        cases = {
            "trailing bytes": HEADER + record(1) + b"\0\0",
            "cut record": HEADER + record(1)[:-6],
            "numbering gap": HEADER + record(1) + record(3),
            "odd string length": HEADER + record(1).replace(qstring("SA(s)b"), struct.pack(">I", 3) + b"abc"),
        }
        for name, stream in cases.items():
            with self.subTest(name), self.assertRaises(dso_catalog.CatalogError):
                dso_catalog.decode(stream)

    def test_reads_the_gzip_file(self):
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"catalog-{os.getpid()}.dat")
        with open(path, "wb") as out:
            out.write(gzip.compress(HEADER + record(1)))
        try:
            self.assertEqual(len(dso_catalog.read(path)[2]), 1)
        finally:
            os.remove(path)


class RedshiftDistanceTest(unittest.TestCase):
    def test_comoving_distances_of_a_flat_universe(self):
        # The Hubble law nearby; 3.40 Gpc at a redshift of 1 in the Planck cosmology.
        self.assertAlmostEqual(make_universe_data.comoving_distance_kpc(0.001) / 4428.2, 1.0, places=3)
        self.assertAlmostEqual(make_universe_data.comoving_distance_kpc(1.0) / 3.40e6, 1.0, delta=0.01)

    def test_only_redshifts_beyond_the_local_flow_place_a_galaxy(self):
        cases = {"no redshift": (99.0, None), "blueshift": (-0.001, None),
                 "within the local flow": (0.0005, None), "at its edge": (0.003, 13.2e3),
                 "far": (0.02, 87.8e3)}
        for name, (redshift, expected_kpc) in cases.items():
            with self.subTest(name):
                _, _, records = dso_catalog.decode(HEADER + record(1, distance=0, redshift=redshift))
                cloud = make_universe_data.galaxies(records)
                if expected_kpc is None:
                    self.assertEqual(cloud, [])
                else:
                    self.assertTrue(cloud[0].distance_from_redshift)
                    self.assertAlmostEqual(cloud[0].distance_kpc / expected_kpc, 1.0, delta=0.01)

    def test_a_catalogue_distance_beyond_the_local_flow_stands_only_with_a_redshift(self):
        cases = {"nearby, no redshift": (2500.0, 99.0, True), "far, no redshift": (35500.0, 99.0, False),
                 "far, with a redshift": (35500.0, 0.008, True)}
        for name, (distance, redshift, kept) in cases.items():
            with self.subTest(name):
                _, _, records = dso_catalog.decode(HEADER + record(1, distance=distance, redshift=redshift))
                cloud = make_universe_data.galaxies(records)
                self.assertEqual([g.distance_kpc for g in cloud], [distance] if kept else [])

    def test_only_galaxy_types_and_never_an_object_listed_under_another_type(self):
        stream = HEADER + record(1, object_type=0, ngc=1) + record(2, object_type=3, ngc=2)
        stream += record(3, object_type=11, ngc=3) + record(4, object_type=33, ngc=4)
        # A nebula that the catalogue lists a second time as a galaxy, under the same number.
        stream += record(5, object_type=27, ngc=5) + record(6, object_type=0, ngc=5)
        _, _, records = dso_catalog.decode(stream)
        for r in records:
            r.designations = {}
        self.assertEqual([g.number for g in make_universe_data.galaxies(records)], [1, 2])

    def test_published_distances_replace_the_catalogue_and_the_redshift(self):
        _, _, records = dso_catalog.decode(HEADER + record(1, distance=0, redshift=0.0005)
                                           + record(2, distance=1250.0))
        records[0].designations = {"PGC": 3085}  # the Small Magellanic Cloud
        records[1].designations = {"PGC": 63616}  # NGC 6822
        self.assertEqual([g.distance_kpc for g in make_universe_data.galaxies(records)], [64.0, 459.0])

    def test_a_shared_name_goes_to_the_brightest_record(self):
        _, _, records = dso_catalog.decode(HEADER + record(1, ngc=4486) + record(2, ngc=4486))
        records[0].magnitude_v, records[1].magnitude_v = 12.9, 8.6
        named = make_universe_data.named_galaxies(records, {("NGC", 4486): "Virgo Galaxy"})
        self.assertEqual([(g.number, n) for g, n in named], [(2, "Virgo Galaxy")])


BUNDLE_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "data")


def named_distances(file_name, kpc_per_unit):
    """Name -> distances from the Sun (kpc) of the named-galaxy records of a bundle file."""
    with open(os.path.join(BUNDLE_DATA, file_name), "rb") as source:
        data = source.read()
    found = {}
    for at in range(0, len(data) - 27, 28):
        x, y, z = (v * kpc_per_unit for v in struct.unpack("<3f", data[at:at + 12]))
        name = data[at + 12:at + 28].split(b"\0")[0].decode("ascii")
        found.setdefault(name, []).append(math.dist((x, y, z), (0.0, -8.3, 0.0)))
    return found


class CommittedGalaxiesTest(unittest.TestCase):
    # Published distances (kpc, rounded) of Local Group and nearby galaxies, by the names of the
    # bundle's records: Cepheid, RR Lyrae, eclipsing-binary, tip-of-the-red-giant-branch and
    # surface-brightness-fluctuation measurements of the last three decades. Most come into the
    # bundle from the catalogue's own distances; none may come from a redshift.
    PUBLISHED_KPC = {
        "LMC": 49.6, "SMC": 62.4, "Andromeda": 752, "Triangulum": 840, "Bode's Galaxy": 3630,
        "Cigar Galaxy": 3530, "Virgo Galaxy": 16500, "Leo II Dwarf": 233, "Leo A": 690,
        "Holmberg IX": 3700, "Barnard's": 500, "Sculptor Dwarf": 86, "Fornax Dwarf": 147,
        "Draco Dwarf": 80, "Carina Dwarf": 101, "Centaurus A": 3800,
    }

    def test_named_galaxies_stand_within_a_quarter_of_their_published_distances(self):
        nearby = named_distances("galaxy.nearby.named.binary", 1.0)
        cloud = named_distances("galaxy.named.binary", 1e6)
        for name, published in self.PUBLISHED_KPC.items():
            with self.subTest(name):
                self.assertIn(name, cloud)
                for distance in cloud[name]:
                    self.assertAlmostEqual(distance / published, 1.0, delta=0.25)
                if published <= make_universe_data.NEARBY_GALAXIES_KPC:
                    self.assertEqual(len(nearby.get(name, [])), 1, "among the nearby galaxies")
                    self.assertAlmostEqual(nearby[name][0] / published, 1.0, delta=0.25)

    def test_no_nebula_of_the_milky_way_is_a_galaxy(self):
        cloud = named_distances("galaxy.named.binary", 1e6)
        self.assertNotIn("Egg Nebula", cloud)
        self.assertEqual([n for n, d in cloud.items() if min(d) < 40], [])


class ConstellationMatchTest(unittest.TestCase):
    def star(self, ra_degrees, dec_degrees, parallax):
        return stars_dat.Star(math.radians(ra_degrees), math.radians(dec_degrees), parallax, 2.0, 0.5, "G2", "")

    def test_vertices_match_only_stars_with_a_parallax_within_two_arc_seconds(self):
        stars = [self.star(10.0, 20.0, 100.0), self.star(11.0, 20.0, 50.0), self.star(12.0, 20.0, 0.0)]
        second = 2 / 3600 * 0.75
        figure = {"features": [{"id": "Tst", "geometry": {"coordinates": [
            [[10.0 + second, 20.0], [11.0, 20.0 - second], [12.0, 20.0], [-170.0, 20.0]]]}}]}
        segments, unmatched, vertices = make_universe_data.constellation_segments(figure, stars)
        self.assertEqual(vertices, 4)
        # The third vertex's star has no parallax and the fourth has no star at all.
        self.assertEqual([u[1] for u in unmatched], [12.0, -170.0])
        self.assertEqual(len(segments), 1)
        (a, b) = segments[0]
        sun = (0.0, -8.3, 0.0)
        self.assertAlmostEqual(math.dist(a, sun), 0.01, places=6)
        self.assertAlmostEqual(math.dist(b, sun), 0.02, places=6)

    def test_a_vertex_beyond_two_arc_seconds_is_not_matched(self):
        stars = [self.star(10.0, 20.0, 100.0)]
        figure = {"features": [{"id": "Tst", "geometry": {"coordinates": [[[10.0, 20.0 + 2.5 / 3600]]]}}]}
        self.assertEqual(len(make_universe_data.constellation_segments(figure, stars)[1]), 1)


class NamesTest(unittest.TestCase):
    def test_names_fit_the_record(self):
        cases = {"Andromeda Galaxy": "Andromeda", "Large Magellanic Cloud": "LMC", "Sextans A": "Sextans A",
                 "A Very Long Name Here": "AVLNH", "Two Wordsthataretoolong": None,
                 "Wolf-Lundmark-Melotte Object (WLM)": "WLM"}
        for name, expected in cases.items():
            with self.subTest(name):
                self.assertEqual(make_universe_data.short_name(name), expected)
        record_bytes = make_universe_data.named_record((1.0, 2.0, 3.0), "Andromeda")
        self.assertEqual(len(record_bytes), 28)
        self.assertEqual(record_bytes[12:22], b"Andromeda\0")


if __name__ == "__main__":
    unittest.main()
