"""Reader of the bright-star catalogue stars.dat (fixed columns).

Columns, 0-based: right ascension hhmmss.ss [0:9], declination sddmmss.s [10:19], proper motions
[20:29] and [29:38], parallax in milliarcseconds [38:45], V magnitude [45:51], B-V [51:56],
spectral type [56:58]; after the first comma the genitive name, after the second the long name.
"""
import math
from dataclasses import dataclass


@dataclass
class Star:
    ra: float  # radians, equinox J2000
    dec: float  # radians
    parallax_mas: float
    magnitude: float
    bv: float
    spectral_type: str
    name: str

    @property
    def distance_kpc(self):
        return 1.0 / self.parallax_mas if self.parallax_mas > 0 else None


def parse_line(line):
    ra = line[0:9]
    dec = line[10:19]
    hours, minutes, seconds = int(ra[0:2]), int(ra[2:4]), float(ra[4:])
    sign = -1.0 if dec[0] == "-" else 1.0
    degrees, arcminutes, arcseconds = int(dec[1:3]), int(dec[3:5]), float(dec[5:])
    names = line.split(",")
    return Star(
        ra=math.radians((hours + minutes / 60 + seconds / 3600) * 15),
        dec=sign * math.radians(degrees + arcminutes / 60 + arcseconds / 3600),
        parallax_mas=float(line[38:45]),
        magnitude=float(line[45:51]),
        bv=float(line[51:56]),
        spectral_type=line[56:58].strip(),
        name=names[2].strip() if len(names) > 2 else "",
    )


def read(path):
    stars = []
    with open(path, encoding="latin-1") as source:
        for number, line in enumerate(source, 1):
            if line.startswith("#") or not line.strip():
                continue
            try:
                stars.append(parse_line(line))
            except (ValueError, IndexError) as error:
                raise ValueError(f"{path}:{number}: {error}") from error
    return stars
