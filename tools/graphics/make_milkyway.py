#!/usr/bin/python3
"""Builds the Milky Way bundle data from a galaxy model of our own.

Writes bundle/data/milkyway0.binary (65,536 star records of ten little-endian floats: x, y, z in
kiloparsecs, point size, r, g, b, a, and the record's texel of the 256 x 256 dust texture as its
centre in clip coordinates), bundle/textures/milkywaybg.png (a face-on picture of the same model for
a quad 45 kpc across centred on the galactic centre) and bundle/textures/milkywaydust.png (the dust
map read by the dust pass, grey, over the same 45 kpc square).

The frame: galactic centre at the origin, the disk in the x-y plane, the Sun at (0, -8.3, 0).
The model: an exponential disk, a bar-shaped bulge and four trailing logarithmic arms. Fixed seed.
Usage: tools/graphics/make_milkyway.py [bundle folder]
"""
import os
import sys

import numpy as np
from PIL import Image, ImageFilter

# One dust texel per record: at most 65,536. A software renderer pays about a microsecond per
# star and frame, so the cloud holds a quarter of that and the face-on picture under it carries
# the galaxy's glow.
RECORDS = 16384
DUST_SIZE = 256
PICTURE_KPC = 45.0
SUN = np.array([0.0, -8.3, 0.0])
ARMS = 4
ARM_PITCH_DEG = 12.5
ARM_START_KPC = 2.8
DISK_SCALE_KPC = 3.0
DISK_HEIGHT_KPC = 0.28
EDGE_KPC = 16.0


def arm_points(rng, n, scatter):
    pitch = np.radians(ARM_PITCH_DEG)
    b = np.tan(pitch)
    # Radius along the arm: denser inside, out to the edge.
    r = ARM_START_KPC + rng.exponential(4.0, n)
    r = np.where(r > EDGE_KPC, ARM_START_KPC + rng.uniform(0, EDGE_KPC - ARM_START_KPC, n), r)
    arm = rng.integers(0, ARMS, n)
    # Trailing arms for a clockwise rotation seen from the north galactic pole; the offset puts
    # the Sun between two arms.
    theta = np.log(r / ARM_START_KPC) / b + arm * (2 * np.pi / ARMS) + np.radians(20)
    spread = scatter * (0.5 + r / EDGE_KPC)
    x = r * np.cos(theta) + rng.normal(0, spread, n)
    y = r * np.sin(theta) + rng.normal(0, spread, n)
    z = rng.normal(0, DISK_HEIGHT_KPC * 0.6, n)
    return np.stack([x, y, z], 1)


def disk_points(rng, n):
    r = rng.gamma(2.0, DISK_SCALE_KPC / 2.0 * 1.2, n)
    r = np.where(r > EDGE_KPC, rng.uniform(0, EDGE_KPC, n), r)
    theta = rng.uniform(0, 2 * np.pi, n)
    z = rng.laplace(0, DISK_HEIGHT_KPC, n)
    return np.stack([r * np.cos(theta), r * np.sin(theta), z], 1)


def bulge_points(rng, n):
    # A bar about 3.5 kpc long, 25 degrees from the Sun-centre line, and a round core.
    p = rng.normal(0, 1, (n, 3)) * np.array([1.6, 0.6, 0.45])
    angle = np.radians(25 + 90)
    c, s = np.cos(angle), np.sin(angle)
    x = c * p[:, 0] - s * p[:, 1]
    y = s * p[:, 0] + c * p[:, 1]
    return np.stack([x, y, p[:, 2]], 1)


def model(rng, n):
    counts = {"bulge": int(n * 0.16), "disk": int(n * 0.34)}
    counts["arms"] = n - counts["bulge"] - counts["disk"]
    parts = []
    colours = []
    sizes = []
    pts = bulge_points(rng, counts["bulge"])
    parts.append(pts)
    colours.append(np.tile([1.0, 0.82, 0.55], (len(pts), 1)) * rng.uniform(0.8, 1.0, (len(pts), 1)))
    sizes.append(rng.uniform(1.2, 2.6, len(pts)))
    pts = disk_points(rng, counts["disk"])
    parts.append(pts)
    colours.append(np.tile([1.0, 0.93, 0.82], (len(pts), 1)) * rng.uniform(0.7, 1.0, (len(pts), 1)))
    sizes.append(rng.uniform(1.0, 2.2, len(pts)))
    pts = arm_points(rng, counts["arms"], 0.45)
    parts.append(pts)
    blue = np.tile([0.72, 0.83, 1.0], (len(pts), 1))
    pink = np.tile([1.0, 0.55, 0.7], (len(pts), 1))
    is_pink = rng.uniform(0, 1, len(pts)) < 0.08
    colours.append(np.where(is_pink[:, None], pink, blue))
    sizes.append(rng.uniform(1.2, 3.4, len(pts)))
    return np.concatenate(parts), np.concatenate(colours), np.concatenate(sizes)


def dust_texel_centres(n):
    i = np.arange(n)
    u = 2.0 * ((i % DUST_SIZE) + 0.5) / DUST_SIZE - 1.0
    v = 2.0 * ((i // DUST_SIZE) + 0.5) / DUST_SIZE - 1.0
    return np.stack([u, v], 1)


def face_on_histogram(points, weights, size):
    half = PICTURE_KPC / 2
    # Image row 0 is the top of the picture, which the quad maps to v = 0, that is y = -half.
    h, _, _ = np.histogram2d(points[:, 1], points[:, 0], bins=size,
                             range=[[-half, half], [-half, half]], weights=weights)
    return h


def write_records(path, rng):
    points, colours, sizes = model(rng, RECORDS)
    order = rng.permutation(RECORDS)  # host stars replace the first records: take them at random
    points, colours, sizes = points[order], colours[order], sizes[order]
    alpha = rng.uniform(0.45, 1.0, RECORDS)
    records = np.zeros((RECORDS, 10), dtype="<f4")
    records[:, 0:3] = points
    records[:, 3] = sizes
    records[:, 4:7] = colours
    records[:, 7] = alpha
    records[:, 8:10] = dust_texel_centres(RECORDS)
    records.tofile(path)


def write_background(path, rng, size=512):
    points, colours, _ = model(rng, 2_000_000)
    channels = []
    for c in range(3):
        channels.append(face_on_histogram(points, colours[:, c], size))
    picture = np.stack(channels, 2)
    picture = np.log1p(picture / np.percentile(picture[picture > 0], 50)) 
    picture = picture / picture.max()
    image = Image.fromarray((np.clip(picture, 0, 1) * 255).astype(np.uint8), "RGB")
    image = image.filter(ImageFilter.GaussianBlur(2.5))
    rgb = np.asarray(image).astype(np.float32) / 255.0
    # Faint overall, the core brightest; alpha follows the light so the picture blends as a glow.
    rgb = np.clip(rgb ** 1.2 * 1.1, 0, 1)
    alpha = rgb.max(axis=2)
    rgba = np.dstack([rgb, alpha])
    Image.fromarray((rgba * 255).astype(np.uint8), "RGBA").save(path, optimize=True)


def write_dust(path, rng, size=DUST_SIZE):
    # Dust lies along the inner edges of the arms and thins out with radius.
    points = arm_points(rng, 600_000, 0.25)
    pitch = np.radians(ARM_PITCH_DEG)
    r = np.hypot(points[:, 0], points[:, 1])
    inward = 0.35
    points[:, 0] -= inward * points[:, 0] / np.maximum(r, 1e-3)
    points[:, 1] -= inward * points[:, 1] / np.maximum(r, 1e-3)
    disk = disk_points(rng, 200_000)
    both = np.concatenate([points, disk])
    h = face_on_histogram(both, None, size)
    h = np.asarray(Image.fromarray((h / h.max() * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(1.5))).astype(np.float32)
    h = np.clip(h / np.percentile(h, 99.5), 0, 1) ** 0.8
    Image.fromarray((h * 255).astype(np.uint8), "L").save(path, optimize=True)


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "bundle")
    os.makedirs(os.path.join(bundle, "data"), exist_ok=True)
    os.makedirs(os.path.join(bundle, "textures"), exist_ok=True)
    write_records(os.path.join(bundle, "data", "milkyway0.binary"), np.random.default_rng(20120518))
    write_background(os.path.join(bundle, "textures", "milkywaybg.png"), np.random.default_rng(7))
    write_dust(os.path.join(bundle, "textures", "milkywaydust.png"), np.random.default_rng(11))


if __name__ == "__main__":
    main()
