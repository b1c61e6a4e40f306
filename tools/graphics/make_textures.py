#!/usr/bin/python3
"""Builds the sprite, atlas and Earth cube-map textures of the bundle.

  newblob.png, blob.png     star sprites: white, alpha a soft radial fall-off (computed)
  target.png                the marker of the current system: a white ring with four ticks
                            pointing inwards, soft-edged in alpha (computed)
  gridatlas.png             8 x 16 cells of grid labels drawn with DejaVu Sans: cell k < 45 shows
                            (k - 9) x 10 degrees, cells 45-68 the hours 0h-23h, cells 69-72 N, E, S, W
  planetsymbols.png         4 x 4 cells with the symbols of the Sun and the planets (DejaVu Sans)
  N_cube_world.png, N_cube_night.png, N_cube_cloud.png (N = 0..5)
                            the Earth's day, night and cloud maps reprojected onto cube faces

Cube faces are in GL's order +X, -X, +Y, -Y, +Z, -Z, the first image row at texture row 0. The
Earth frame: +z the north pole, +x longitude 0, +y longitude 90 degrees east. Cloud faces are opaque
grey (cloud cover in the colour channels).

Sources, fetched only as single files (see bundle/CREDITS):
  apt-get download xplanet-images; dpkg-deb --fsys-tarfile xplanet-images_*.deb | tar -x \
      ./usr/share/xplanet/images/earth.jpg ./usr/share/xplanet/images/night.jpg
  apt-get download stellarium-data; dpkg-deb --fsys-tarfile stellarium-data_*.deb | tar -x \
      ./usr/share/stellarium/textures/earth-clouds.png
Usage: tools/graphics/make_textures.py SOURCE_ROOT [bundle folder]   (SOURCE_ROOT holds the usr/ tree)
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FACE = 256


def blob(path, size, sharpness):
    c = (np.arange(size) + 0.5) / size * 2 - 1
    r = np.hypot(*np.meshgrid(c, c))
    alpha = np.clip(np.exp(-sharpness * r * r) - np.exp(-sharpness), 0, None)
    alpha = alpha / alpha.max()
    rgba = np.zeros((size, size, 4), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = (alpha * 255).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def target(path, size):
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.hypot(x, y)
    width = 2.5 / size
    ring = np.exp(-(((r - 0.8) / width) ** 2))
    # Ticks on the axes from the ring half way in, so a faint system stays visible at the centre.
    along = (np.abs(x) < width) & (np.abs(y) > 0.4) & (np.abs(y) < 0.8)
    across = (np.abs(y) < width) & (np.abs(x) > 0.4) & (np.abs(x) < 0.8)
    alpha = np.clip(np.maximum(ring, (along | across) * 1.0), 0, 1)
    rgba = np.zeros((size, size, 4), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = (alpha * 255).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def centred_text(draw, box, text, font):
    x0, y0, x1, y1 = box
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    x = x0 + (x1 - x0 - (right - left)) / 2 - left
    y = y0 + (y1 - y0 - (bottom - top)) / 2 - top
    draw.text((x, y), text, font=font, fill=(255, 255, 255, 255))


def grid_atlas(path):
    cell_w, cell_h = 128, 64
    image = Image.new("RGBA", (8 * cell_w, 16 * cell_h), (255, 255, 255, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 40)
    labels = {}
    for k in range(45):
        degrees = (k - 9) * 10
        labels[k] = ("\u2212%d\u00b0" % -degrees) if degrees < 0 else ("%d\u00b0" % degrees)
    for h in range(24):
        labels[45 + h] = "%dh" % h
    for i, name in enumerate("NESW"):
        labels[69 + i] = name
    for k, text in labels.items():
        col, row = k % 8, k // 8
        centred_text(draw, (col * cell_w, row * cell_h, (col + 1) * cell_w, (row + 1) * cell_h), text, font)
    image.save(path, optimize=True)


def planet_symbols(path):
    cell = 128
    image = Image.new("RGBA", (4 * cell, 4 * cell), (255, 255, 255, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 96)
    # Sun, Mercury, Venus, Earth / Mars, Jupiter, Saturn, Uranus / Neptune, Pluto
    symbols = ["\u2609", "\u263f", "\u2640", "\u2295", "\u2642", "\u2643", "\u2644", "\u2645",
               "\u2646", "\u2647"]
    for k, symbol in enumerate(symbols):
        col, row = k % 4, k // 4
        centred_text(draw, (col * cell, row * cell, (col + 1) * cell, (row + 1) * cell), symbol, font)
    image.save(path, optimize=True)


def face_directions(face, n):
    s = (np.arange(n) + 0.5) / n * 2 - 1
    sc, tc = np.meshgrid(s, s)  # sc along a row, tc down the rows
    one = np.ones_like(sc)
    return {
        0: (one, -tc, -sc),
        1: (-one, -tc, sc),
        2: (sc, one, tc),
        3: (sc, -one, -tc),
        4: (sc, -tc, one),
        5: (-sc, -tc, -one),
    }[face]


def sample_equirectangular(pixels, x, y, z):
    h, w = pixels.shape[:2]
    lon = np.arctan2(y, x)
    lat = np.arcsin(z / np.sqrt(x * x + y * y + z * z))
    u = (lon + np.pi) / (2 * np.pi) * w - 0.5
    v = (np.pi / 2 - lat) / np.pi * h - 0.5
    # Bilinear, wrapping in longitude.
    u0 = np.floor(u).astype(int)
    v0 = np.clip(np.floor(v).astype(int), 0, h - 1)
    v1 = np.clip(v0 + 1, 0, h - 1)
    fu = (u - u0)[..., None]
    fv = np.clip(v - np.floor(v), 0, 1)[..., None]
    u0w, u1w = u0 % w, (u0 + 1) % w
    top = pixels[v0, u0w] * (1 - fu) + pixels[v0, u1w] * fu
    bottom = pixels[v1, u0w] * (1 - fu) + pixels[v1, u1w] * fu
    return top * (1 - fv) + bottom * fv


def cube_map(source, set_name, bundle, grey=False):
    image = Image.open(source).convert("L" if grey else "RGB")
    pixels = np.asarray(image).astype(np.float32)
    if grey:
        pixels = pixels[..., None]
    for face in range(6):
        x, y, z = face_directions(face, FACE)
        out = np.clip(sample_equirectangular(pixels, x, y, z), 0, 255).astype(np.uint8)
        if grey:
            out = np.repeat(out, 3, axis=2)
        Image.fromarray(out, "RGB").save(os.path.join(bundle, "%d_%s" % (face, set_name)), optimize=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    source = sys.argv[1]
    bundle = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "bundle")
    textures = os.path.join(bundle, "textures")
    os.makedirs(textures, exist_ok=True)
    blob(os.path.join(textures, "newblob.png"), 64, 5.0)
    blob(os.path.join(textures, "blob.png"), 128, 3.0)
    target(os.path.join(textures, "target.png"), 64)
    grid_atlas(os.path.join(textures, "gridatlas.png"))
    planet_symbols(os.path.join(textures, "planetsymbols.png"))
    xplanet = os.path.join(source, "usr/share/xplanet/images")
    cube_map(os.path.join(xplanet, "earth.jpg"), "cube_world.png", textures)
    cube_map(os.path.join(xplanet, "night.jpg"), "cube_night.png", textures)
    cube_map(os.path.join(source, "usr/share/stellarium/textures/earth-clouds.png"), "cube_cloud.png",
             textures, grey=True)


if __name__ == "__main__":
    main()
