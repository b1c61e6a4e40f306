"""The Milky Way frame of the catalogue core: kiloparsecs, galactic centre at the origin, the Sun at
(0, -8.3, 0), the galactic north pole along +z and the direction of the galactic centre along +y.
The same conversion as System::getPositionInMilkyWay, in the galactic frame of
src/catalogue/GalacticFrame.h: the IAU galactic frame on the J2000 equator, its north pole at right
ascension 192.85948 degrees and declination 27.12825 degrees, the north celestial pole at galactic
longitude 122.93192 degrees (the catalogue tests hold the generated files to the core's placement)."""
import math

POLE_RA = math.radians(192.85948)
POLE_DEC = math.radians(27.12825)
# Longitudes are counted from the meridian through the celestial pole, half a turn past it.
ASCENDING_MERIDIAN = math.radians(122.93192 + 180.0)
SUN_FROM_CENTRE_KPC = 8.3


def galactic_angles(ra, dec):
    """Galactic longitude and latitude (radians) of an equatorial direction (radians)."""
    q = POLE_RA - ra
    latitude = math.asin(math.sin(dec) * math.sin(POLE_DEC) + math.cos(dec) * math.cos(POLE_DEC) * math.cos(q))
    x = math.atan2(math.sin(q), math.cos(q) * math.sin(POLE_DEC) - math.tan(dec) * math.cos(POLE_DEC))
    return ASCENDING_MERIDIAN - x, latitude


def direction(longitude, latitude):
    """Unit vector of a galactic direction in the Milky Way frame."""
    return (-math.cos(latitude) * math.sin(longitude), math.cos(latitude) * math.cos(longitude), math.sin(latitude))


def position_in_milky_way(ra, dec, distance_kpc):
    """Position in kiloparsecs of an object at an equatorial direction and distance."""
    longitude, latitude = galactic_angles(ra, dec)
    dx, dy, dz = direction(longitude, latitude)
    return (distance_kpc * dx, distance_kpc * dy - SUN_FROM_CENTRE_KPC, distance_kpc * dz)
