#!/usr/bin/env python3
"""Builds the asteroid belt of the Solar System view from the JPL small-body records of Debian
kstars-data (usr/share/kstars/asteroids.dat, JSON from the JPL Small-Body Database query API).

  data/asteroids.binary   one record of six little-endian float32 per asteroid: heliocentric
                          position x, y, z (AU) and velocity (AU per year/2 pi, so that the Sun's
                          gravitational parameter is 1), at J2000.0 (JD 2451545.0), the instant at
                          which the planetary-system view's clock starts (its time 0 is the epoch
                          of the catalogue's mean longitudes). The frame is the one the catalogue
                          core places the Solar System's planets in: the J2000 ecliptic, x towards
                          the equinox, z to the ecliptic's north (orbits turned by node,
                          inclination and argument of perihelion).
  data/asteroids.names    one 24-byte record per asteroid, same order: float32 semi-major axis (AU),
                          float32 period (days), 16 bytes of name (NUL-terminated, at most 15
                          characters).

Each record's osculating elements (a, e, i, node, argument of perihelion, mean anomaly at its
epoch) are carried back to J2000 on the two-body orbit around the Sun (planetary perturbations are
left out: the belt is drawn, not predicted). Records with e >= 1 or missing elements are left out.
Source: apt-get download kstars-data; dpkg-deb --fsys-tarfile kstars-data_*.deb | tar -x \\
    ./usr/share/kstars/asteroids.dat
Usage: tools/planets/make_asteroids.py SOURCE_ROOT [bundle folder]
"""
import json
import math
import os
import struct
import sys

GAUSS_K = 0.01720209895  # AU^1.5 per day: sqrt(GM of the Sun)
J2000_MJD = 51544.5
RECORD = struct.Struct("<6f")
NAME_RECORD = struct.Struct("<ff16s")


def solve_kepler(mean_anomaly, e):
    m = math.remainder(mean_anomaly, 2 * math.pi)
    big_e = m if e < 0.8 else math.pi
    for _ in range(60):
        step = (big_e - e * math.sin(big_e) - m) / (1 - e * math.cos(big_e))
        big_e -= step
        if abs(step) < 1e-14:
            break
    return big_e


def state_from_elements(a, e, i, node, peri, mean_anomaly):
    """Position (AU) and velocity (AU per year/2 pi) in the ecliptic frame; angles in radians."""
    big_e = solve_kepler(mean_anomaly, e)
    cos_e, sin_e = math.cos(big_e), math.sin(big_e)
    root = math.sqrt(1 - e * e)
    x, y = a * (cos_e - e), a * root * sin_e
    rate = 1 / (a ** 1.5 * (1 - e * cos_e))  # dE/dt with GM = 1
    vx, vy = -a * sin_e * rate, a * root * cos_e * rate
    cn, sn, cw, sw, ci, si = (math.cos(node), math.sin(node), math.cos(peri), math.sin(peri),
                              math.cos(i), math.sin(i))
    px, py, pz = cn * cw - sn * sw * ci, sn * cw + cn * sw * ci, sw * si
    qx, qy, qz = -cn * sw - sn * cw * ci, -sn * sw + cn * cw * ci, cw * si
    return ((x * px + y * qx, x * py + y * qy, x * pz + y * qz),
            (vx * px + vy * qx, vx * py + vy * qy, vx * pz + vy * qz))


def elements_from_state(r, v):
    """(a, e, i, node, argument of perihelion, mean anomaly) of a bound state, GM = 1."""
    rn = math.sqrt(sum(c * c for c in r))
    v2 = sum(c * c for c in v)
    a = 1 / (2 / rn - v2)
    h = (r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0])
    hn = math.sqrt(sum(c * c for c in h))
    rv = sum(p * q for p, q in zip(r, v))
    ev = [(v2 - 1 / rn) * r[k] - rv * v[k] for k in range(3)]
    e = math.sqrt(sum(c * c for c in ev))
    i = math.acos(h[2] / hn)
    node = math.atan2(h[0], -h[1])
    nvec = (math.cos(node), math.sin(node), 0)
    peri = math.atan2(sum(p * q for p, q in zip(ev, (
        -math.sin(node) * math.cos(i), math.cos(node) * math.cos(i), math.sin(i)))),
        sum(p * q for p, q in zip(ev, nvec)))
    cos_e = (1 - rn / a) / e
    sin_e = rv / (e * math.sqrt(a))
    big_e = math.atan2(sin_e, cos_e)
    return a, e, i, node, peri, big_e - e * math.sin(big_e)


def short_name(full_name):
    """"     1 Ceres (A801 AA)" -> "Ceres"; unnamed ones keep their designation."""
    text = full_name.strip()
    if "(" in text and not text.startswith("("):
        head = text[:text.index("(")].strip()
        parts = head.split(" ", 1)
        text = parts[1] if len(parts) == 2 and parts[0].isdigit() else head
    else:
        text = text.strip("()")
    return text.encode("utf-8")[:15].decode("utf-8", "ignore")


def records(rows, fields):
    col = {name: k for k, name in enumerate(fields)}
    for row in rows:
        try:
            a, e = float(row[col["a"]]), float(row[col["e"]])
            i, node, peri, ma = (math.radians(float(row[col[n]])) for n in ("i", "om", "w", "ma"))
            epoch = float(row[col["epoch_mjd"]])
        except (TypeError, ValueError):
            continue
        if not (a > 0 and 0 <= e < 1):
            continue
        mean_motion = GAUSS_K / a ** 1.5  # radians per day
        r, v = state_from_elements(a, e, i, node, peri, ma + mean_motion * (J2000_MJD - epoch))
        period_days = 2 * math.pi / mean_motion
        yield short_name(row[col["full_name"]]), r, v, a, period_days


def main():
    src = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__),
                                                             "../../bundle")
    with open(os.path.join(src, "usr/share/kstars/asteroids.dat")) as f:
        table = json.load(f)
    states, names = bytearray(), bytearray()
    for name, r, v, a, period in records(table["data"], table["fields"]):
        states += RECORD.pack(*r, *v)
        names += NAME_RECORD.pack(a, period, name.encode("utf-8")[:15])
    with open(os.path.join(out, "data/asteroids.binary"), "wb") as f:
        f.write(states)
    with open(os.path.join(out, "data/asteroids.names"), "wb") as f:
        f.write(names)
    print(len(states) // RECORD.size, "asteroids")


if __name__ == "__main__":
    main()
