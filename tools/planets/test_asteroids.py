"""Checks of the committed asteroid belt against its own names table and a published orbit."""
import math
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_asteroids  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../bundle/data")


def read(name, record):
    with open(os.path.join(BUNDLE, name), "rb") as f:
        data = f.read()
    return [record.unpack_from(data, k * record.size) for k in range(len(data) // record.size)]


class BeltTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.states = read("asteroids.binary", make_asteroids.RECORD)
        cls.names = read("asteroids.names", make_asteroids.NAME_RECORD)

    def test_every_state_is_bound_with_the_semi_major_axis_of_its_names_record(self):
        self.assertEqual(len(self.states), len(self.names))
        self.assertGreater(len(self.states), 7000)
        for k, (state, (a, period, _)) in enumerate(zip(self.states, self.names)):
            r = math.sqrt(sum(c * c for c in state[:3]))
            v2 = sum(c * c for c in state[3:])
            energy = v2 / 2 - 1 / r
            self.assertLess(energy, 0, k)
            vis_viva = -1 / (2 * energy)
            self.assertLess(abs(vis_viva - a) / a, 2e-4, (k, vis_viva, a))
            # Kepler's third law in days, as the names table gives it.
            self.assertLess(abs(365.256898 * a ** 1.5 - period) / period, 1e-3, k)

    def test_ceres_propagated_to_its_epoch_has_its_published_elements(self):
        names = [n.split(b"\0", 1)[0].decode() for _, _, n in self.names]
        state = self.states[names.index("Ceres")]
        # JPL SBDB, Ceres, epoch MJD 59800 (orbit 48): a, e, i, node, argument, mean anomaly.
        published = (2.766619044655007, 0.07863575691875528, 10.58679512153367,
                     80.2664361119415, 73.53162522557164, 334.3271698971151)
        a, e, i, node, peri, m = make_asteroids.elements_from_state(state[:3], state[3:])
        # Two-body motion keeps the shape; carried forward to 59800 the mean anomaly must agree.
        days = 59800 - make_asteroids.J2000_MJD
        m += make_asteroids.GAUSS_K / a ** 1.5 * days
        self.assertAlmostEqual(a, published[0], places=4)
        self.assertAlmostEqual(e, published[1], places=5)
        self.assertAlmostEqual(math.degrees(i), published[2], places=4)
        self.assertAlmostEqual(math.degrees(node) % 360, published[3], places=3)
        self.assertAlmostEqual(math.degrees(peri) % 360, published[4], places=3)
        self.assertAlmostEqual(math.degrees(m) % 360, published[5], delta=0.02)

    def test_state_and_elements_round_trip(self):
        elements = (2.5, 0.3, 0.2, 1.0, 2.0, 0.5)
        r, v = make_asteroids.state_from_elements(*elements)
        for got, want in zip(make_asteroids.elements_from_state(r, v), elements):
            self.assertAlmostEqual(got, want, places=9)

    def test_names(self):
        self.assertEqual(make_asteroids.short_name("     1 Ceres (A801 AA)"), "Ceres")
        self.assertEqual(make_asteroids.short_name("  (2004 MN4)"), "2004 MN4")
        self.assertLessEqual(len(make_asteroids.short_name("  123 Averyveryverylongname (X)")), 15)


if __name__ == "__main__":
    unittest.main()
