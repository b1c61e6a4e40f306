#!/usr/bin/python3
"""Builds the flat body maps, the ring textures and the star sprite textures of the bundle.

  Flat<Name>.png            equirectangular maps of the Solar System's planets and moons, 256 x 128
                            (moons 128 x 64; north at the top, longitude 0 at the left), from Debian
                            stellarium-data
  rings.png                 256 x 4, Saturn's rings across their radius: white, alpha the opacity
  rings_color_shadow.png    256 x 4, the rings' colour with the opacity in alpha (the planet's
                            shader reads the shadow from it)
  star{A,B,F,G,K,M}_flat.png  128 x 64 star surfaces: granulation noise in the tint of the type (computed)
  O_rays_med.png, M_rays_med.png  256 x 256 ray fans, white on transparent (computed; the third,
                            G_rays_med.png, is made by tools/night_sky)
  flare.png, flare2.png     64 x 128 flame tongues rising from the bottom edge (computed)
  glow.png, blobsharp.png   radial glows (computed)

Source, fetched only as single files (see bundle/CREDITS):
  apt-get download stellarium-data; dpkg-deb --fsys-tarfile stellarium-data_*.deb | tar -x \\
      ./usr/share/stellarium/textures/NAME.png ...
Usage: tools/planets/make_planet_textures.py SOURCE_ROOT [bundle textures folder]
"""
import os
import sys

import numpy as np
from PIL import Image

BODIES = ["Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Ceres",
          "Eris", "Moon", "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Mimas",
          "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Iapetus", "Miranda", "Ariel",
          "Umbriel", "Titania", "Oberon", "Triton", "Charon"]
PLANETS = BODIES[:10]
STAR_TINTS = {"A": (200, 215, 255), "B": (160, 185, 255), "F": (255, 240, 200),
              "G": (255, 215, 130), "K": (255, 170, 100), "M": (255, 120, 60)}


def flat_maps(src, out):
    for name in BODIES:
        path = os.path.join(src, "usr/share/stellarium/textures", name.lower() + ".png")
        if not os.path.exists(path):
            print("no source map for", name)
            continue
        size = (256, 128) if name in PLANETS else (128, 64)
        image = Image.open(path).convert("RGB").resize(size, Image.LANCZOS)
        image.save(os.path.join(out, "Flat%s.png" % name), optimize=True)


def rings(src, out):
    path = os.path.join(src, "usr/share/stellarium/textures/saturn_rings_radial.png")
    strip = np.asarray(Image.open(path).convert("RGBA").resize((256, 1), Image.LANCZOS)).copy()
    strip = np.repeat(strip, 4, axis=0)
    white = strip.copy()
    white[..., :3] = 255
    Image.fromarray(white, "RGBA").save(os.path.join(out, "rings.png"), optimize=True)
    Image.fromarray(strip, "RGBA").save(os.path.join(out, "rings_color_shadow.png"), optimize=True)


def radial(size):
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    return x, y, np.hypot(x, y)


def save_alpha(alpha, path):
    rgba = np.zeros(alpha.shape + (4,), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = (np.clip(alpha, 0, 1) * 255).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def stars(out):
    rng = np.random.default_rng(7)
    for letter, tint in STAR_TINTS.items():
        noise = rng.random((16, 32))
        noise = np.asarray(Image.fromarray((noise * 255).astype(np.uint8)).resize(
            (128, 64), Image.BICUBIC)) / 255.0
        fine = rng.random((64, 128)) * 0.25
        level = 0.75 + 0.25 * noise + fine - 0.125
        rgb = np.clip(np.array(tint)[None, None, :] * level[..., None], 0, 255).astype(np.uint8)
        Image.fromarray(rgb, "RGB").save(os.path.join(out, "star%s_flat.png" % letter), optimize=True)
    x, y, r = radial(256)
    angle = np.arctan2(y, x)
    # "G_rays_med.png" comes from the night sky's generator (tools/night_sky), which shares it.
    for name, count, width in (("O_rays_med.png", 12, 0.05), ("M_rays_med.png", 6, 0.12)):
        phases = rng.random(count) * 2 * np.pi
        lengths = 0.6 + 0.4 * rng.random(count)
        alpha = np.zeros_like(r)
        for phase, length in zip(phases, lengths):
            d = np.angle(np.exp(1j * (angle - phase)))
            ray = np.exp(-(d / width) ** 2) * np.clip(1 - r / length, 0, 1) ** 2
            alpha = np.maximum(alpha, ray)
        save_alpha(alpha, os.path.join(out, name))
    for name, seed in (("flare.png", 1), ("flare2.png", 2)):
        fr = np.random.default_rng(seed)
        h, w = 128, 64
        yy, xx = np.mgrid[0:h, 0:w]
        t = 1 - yy / (h - 1)  # 0 at the top, 1 at the bottom edge (the surface)
        sway = 0.15 * np.sin(6 * (1 - t) + fr.random() * 6)
        u = (xx / (w - 1) - 0.5 - sway * (1 - t)) / (0.1 + 0.35 * t)
        alpha = np.exp(-u * u) * t ** 1.5
        save_alpha(alpha, os.path.join(out, name))
    _, _, r = radial(128)
    save_alpha(np.exp(-8 * r * r) * np.clip(1 - r, 0, 1), os.path.join(out, "glow.png"))
    _, _, r = radial(32)
    save_alpha(np.clip(1.5 - 1.5 * r, 0, 1) ** 0.7 * (r < 1), os.path.join(out, "blobsharp.png"))


def main():
    src = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(__file__), "../../bundle/textures")
    flat_maps(src, out)
    rings(src, out)
    stars(out)


if __name__ == "__main__":
    main()
