#!/usr/bin/env python3
"""Checks the starting catalogue bundle/systems.xml.

Prints what the catalogue covers (detection methods, binaries, nesting, circumbinary planets, planets
without a host star, moons, limits) and exits with status 1 when the file is malformed, breaks one of
the catalogue's conventions, or lacks a case the reader has to handle.

Usage: tools/check_catalogue.py [path/to/systems.xml]
"""

import math
import re
import sys
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path

DETECTION_METHODS = ("RV", "transit", "timing", "microlensing", "imaging")
SOLAR_SYSTEM_IDENTIFIERS = ("Sun", "SolarSystem")
CONFIRMED_LIST = "Confirmed planets"
SOLAR_SYSTEM_LIST = "Solar System"
REQUIRED_MOONS = (
    "Moon", "Io", "Europa", "Ganymede", "Callisto", "Titan", "Rhea", "Iapetus", "Dione", "Tethys",
    "Enceladus", "Mimas", "Titania", "Oberon", "Umbriel", "Ariel", "Miranda", "Triton", "Phobos",
    "Deimos",
)
SOLAR_SYSTEM_PLANETS = ("Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune")
MIN_OTHER_SYSTEMS = 40

# Elements whose text is a measured quantity (a value record with optional error and limit attributes).
VALUE_ELEMENTS = {
    "system": ("distance",),
    "star": ("mass", "radius", "metallicity", "temperature", "magV", "age"),
    "binary": ("period", "semimajoraxis", "eccentricity", "inclination", "periastron", "longitude",
               "ascendingnode"),
    "planet": ("period", "transittime", "semimajoraxis", "eccentricity", "inclination", "periastron",
               "tilt", "longitude", "ascendingnode", "mass", "radius", "temperature"),
    "satellite": ("period", "semimajoraxis", "eccentricity", "inclination", "periastron", "tilt",
                  "longitude", "ascendingnode", "mass", "radius"),
}
VALUE_ATTRIBUTES = ("errorminus", "errorplus", "lowerlimit", "upperlimit")
CHILD_OBJECTS = {
    "system": ("star", "binary", "planet"),
    "binary": ("star", "binary", "planet"),
    "star": ("planet",),
    "planet": ("satellite",),
    "satellite": (),
}
PLAIN_NUMBER = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)$")
RIGHT_ASCENSION = re.compile(r"^\d\d \d\d \d\d(\.\d+)?$")
DECLINATION = re.compile(r"^[+-]\d\d \d\d \d\d(\.\d+)?$")
LAST_UPDATE = re.compile(r"^\d\d/(0[1-9]|1[0-2])/(0[1-9]|[12]\d|3[01])$")

# Days per orbit of 1 AU around one solar mass, and one Jupiter mass in solar masses.
PERIOD_OF_ONE_AU_DAYS = 365.194075535
JUPITER_MASS_IN_SUNS = 0.0009547919
# Kepler's third law must hold this well where period, axis and host mass are all given; the
# looser bound is for values that are estimates by nature (microlensing, wide imaged orbits).
KEPLER_TOLERANCE = 0.15


class Report:
    def __init__(self):
        self.errors = []

    def fail(self, where, message):
        self.errors.append(f"{where}: {message}")


def text_of(element, tag):
    child = element.find(tag)
    return None if child is None or child.text is None else child.text.strip()


def names_of(element):
    return [n.text.strip() for n in element.findall("name") if n.text and n.text.strip()]


def label(element):
    names = names_of(element)
    return f"{element.tag} '{names[0]}'" if names else f"unnamed {element.tag}"


def value_of(element, tag):
    text = text_of(element, tag)
    return float(text) if text and PLAIN_NUMBER.match(text) else math.nan


def check_value_elements(element, report):
    for tag in VALUE_ELEMENTS[element.tag]:
        for child in element.findall(tag):
            where = f"{label(element)} <{tag}>"
            text = (child.text or "").strip()
            limits = [a for a in ("lowerlimit", "upperlimit") if a in child.attrib]
            if text and not PLAIN_NUMBER.match(text):
                report.fail(where, f"value '{text}' is not a plain decimal number")
            if not text and not limits:
                report.fail(where, "neither a value nor a limit")
            for attribute, attribute_text in child.attrib.items():
                if attribute not in VALUE_ATTRIBUTES:
                    report.fail(where, f"unknown attribute '{attribute}'")
                elif not PLAIN_NUMBER.match(attribute_text.strip()):
                    report.fail(where, f"{attribute}='{attribute_text}' is not a plain decimal number")
                elif attribute.startswith("error") and float(attribute_text) < 0:
                    report.fail(where, f"{attribute} must be a magnitude, not negative")
    eccentricity = value_of(element, "eccentricity")
    if not math.isnan(eccentricity) and not 0 <= eccentricity < 1:
        report.fail(label(element), f"eccentricity {eccentricity} outside [0, 1)")


def host_mass_in_suns(parent):
    """Mass of what a planet or moon orbits, as the reader sums it up."""
    if parent is None:
        return math.nan
    if parent.tag == "star":
        return value_of(parent, "mass")
    if parent.tag == "planet":
        return value_of(parent, "mass") * JUPITER_MASS_IN_SUNS
    components = [c for c in parent if c.tag in ("star", "binary")]
    return sum(host_mass_in_suns(c) for c in components) if components else math.nan


def check_kepler(element, parent, report, warnings):
    period = value_of(element, "period")
    axis = value_of(element, "semimajoraxis")
    mass = host_mass_in_suns(parent)
    if math.isnan(period) or math.isnan(axis) or math.isnan(mass) or mass <= 0:
        return
    expected = PERIOD_OF_ONE_AU_DAYS * math.sqrt(axis ** 3 / mass)
    deviation = abs(period / expected - 1)
    method = text_of(element, "discoverymethod")
    if deviation > KEPLER_TOLERANCE:
        message = f"period {period} d but axis and host mass give {expected:.4g} d"
        if method in ("microlensing", "imaging"):
            warnings.append(f"{label(element)}: {message}")
        else:
            report.fail(label(element), message)


class Census:
    def __init__(self):
        self.methods = Counter()
        self.systems = 0
        self.stars = 0
        self.binaries = 0
        self.nested_binaries = 0
        self.binary_in_binary_in_binary = 0
        self.circumbinary_planets = 0
        self.planets = 0
        self.planets_under_system = 0
        self.moons = 0
        self.upper_limits = 0
        self.lower_limits = 0
        self.with_errors = 0
        self.imaged_with_picture = 0
        self.new_planets = 0
        self.described = 0
        self.lists = Counter()


def walk(element, parent, depth_of_binaries, is_solar_system, census, report, warnings):
    for child in element:
        if child.tag in CHILD_OBJECTS and child.tag not in CHILD_OBJECTS[element.tag]:
            report.fail(label(child), f"a {child.tag} cannot stand inside a {element.tag}")
    check_value_elements(element, report)
    for value in element:
        if value.tag not in VALUE_ELEMENTS[element.tag]:
            continue
        census.upper_limits += "upperlimit" in value.attrib
        census.lower_limits += "lowerlimit" in value.attrib
        census.with_errors += "errorminus" in value.attrib or "errorplus" in value.attrib

    if element.tag == "star":
        census.stars += 1
        if not names_of(element):
            report.fail(label(element), "a star needs a name")
    elif element.tag == "binary":
        census.binaries += 1
        components = [c for c in element if c.tag in ("star", "binary")]
        if len(components) != 2:
            report.fail("binary in " + label(parent), f"has {len(components)} components, not 2")
        if depth_of_binaries >= 1:
            census.nested_binaries += 1
        if depth_of_binaries >= 2:
            census.binary_in_binary_in_binary += 1
    elif element.tag in ("planet", "satellite"):
        check_body(element, parent, is_solar_system, census, report, warnings)

    inner_depth = depth_of_binaries + (element.tag == "binary")
    for child in element:
        if child.tag in CHILD_OBJECTS:
            walk(child, element, inner_depth, is_solar_system, census, report, warnings)


def check_body(body, parent, is_solar_system, census, report, warnings):
    where = label(body)
    lists = [l.text.strip() for l in body.findall("list") if l.text]
    census.lists.update(lists)
    if not names_of(body):
        report.fail(where, "needs a name")
    if body.tag == "satellite":
        census.moons += 1
        if not lists:
            report.fail(where, "a moon belongs to a list")
        check_kepler(body, parent, report, warnings)
        return

    census.planets += 1
    if parent.tag == "system":
        census.planets_under_system += 1
    if parent.tag == "binary":
        census.circumbinary_planets += 1
    method = text_of(body, "discoverymethod")
    update = text_of(body, "lastupdate")
    if update is not None and not LAST_UPDATE.match(update):
        report.fail(where, f"lastupdate '{update}' is not yy/MM/dd")
    year = text_of(body, "discoveryyear")
    if year is not None and not re.fullmatch(r"\d{4}", year):
        report.fail(where, f"discoveryyear '{year}' is not a year")
    new_mark = text_of(body, "new")
    if new_mark is not None:
        if new_mark != "1":
            report.fail(where, f"new mark '{new_mark}' should be 1")
        census.new_planets += 1
    if text_of(body, "description"):
        census.described += 1
    has_image = text_of(body, "image") is not None
    if has_image != (text_of(body, "imagedescription") is not None):
        report.fail(where, "image and imagedescription go together")
    census.imaged_with_picture += has_image

    if is_solar_system:
        if method is not None:
            report.fail(where, "Solar System bodies have no discovery method")
    else:
        if CONFIRMED_LIST not in lists:
            report.fail(where, f"lacks <list>{CONFIRMED_LIST}</list>")
        if method not in DETECTION_METHODS:
            report.fail(where, f"discovery method '{method}' is none of {', '.join(DETECTION_METHODS)}")
        else:
            census.methods[method] += 1
        for required in ("lastupdate", "discoveryyear", "description"):
            if text_of(body, required) is None:
                report.fail(where, f"lacks <{required}>")
    check_kepler(body, parent, report, warnings)


def check_system(system, census, report, warnings):
    names = names_of(system)
    if not names:
        report.fail("system", "has no name")
        return False
    is_solar_system = names[0] in SOLAR_SYSTEM_IDENTIFIERS
    census.systems += 1
    if not is_solar_system:
        if len(names) != len(set(names)):
            report.fail(label(system), "repeats a name")
        right_ascension = text_of(system, "rightascension")
        declination = text_of(system, "declination")
        if right_ascension is not None and not RIGHT_ASCENSION.match(right_ascension):
            report.fail(label(system), f"right ascension '{right_ascension}' is not 'hh mm ss'")
        if declination is not None and not DECLINATION.match(declination):
            report.fail(label(system), f"declination '{declination}' is not '+dd mm ss'")
        if (right_ascension is None) != (declination is None):
            report.fail(label(system), "gives only one of right ascension and declination")
    walk(system, None, 0, is_solar_system, census, report, warnings)
    return is_solar_system


def check_solar_system(system, report):
    if system is None:
        report.fail("catalogue", f"no system whose first name is one of {SOLAR_SYSTEM_IDENTIFIERS}")
        return
    planets = {names_of(p)[0]: p for p in system.iter("planet") if names_of(p)}
    for name in SOLAR_SYSTEM_PLANETS:
        planet = planets.get(name)
        if planet is None:
            report.fail("Solar System", f"lacks {name}")
            continue
        if SOLAR_SYSTEM_LIST not in [l.text for l in planet.findall("list")]:
            report.fail(name, f"lacks <list>{SOLAR_SYSTEM_LIST}</list>")
        for tag in ("semimajoraxis", "eccentricity", "inclination", "periastron", "longitude",
                    "ascendingnode", "period", "mass", "radius", "temperature", "tilt"):
            if text_of(planet, tag) is None:
                report.fail(name, f"lacks <{tag}>")
    moons = {names_of(m)[0]: m for m in system.iter("satellite") if names_of(m)}
    for name in REQUIRED_MOONS:
        moon = moons.get(name)
        if moon is None:
            report.fail("Solar System", f"lacks the moon {name}")
            continue
        for tag in ("mass", "radius", "semimajoraxis", "period"):
            if text_of(moon, tag) is None:
                report.fail(name, f"lacks <{tag}>")
        if SOLAR_SYSTEM_LIST not in [l.text for l in moon.findall("list")]:
            report.fail(name, f"lacks <list>{SOLAR_SYSTEM_LIST}</list>")


def require_coverage(census, report):
    for method in DETECTION_METHODS:
        if census.methods[method] == 0:
            report.fail("coverage", f"no planet found by '{method}'")
    required = {
        f"at least {MIN_OTHER_SYSTEMS} systems besides the Solar System": census.systems - 1 >= MIN_OTHER_SYSTEMS,
        "a binary": census.binaries > 0,
        "a binary inside a binary": census.nested_binaries > 0,
        "a circumbinary planet": census.circumbinary_planets > 0,
        "a planet directly under its system": census.planets_under_system > 0,
        "an upper limit": census.upper_limits > 0,
        "a lower limit": census.lower_limits > 0,
        "values with errors": census.with_errors > 0,
        "an imaged planet with a picture": census.imaged_with_picture > 0,
        "a planet marked new": census.new_planets > 0,
    }
    for case, present in required.items():
        if not present:
            report.fail("coverage", f"lacks {case}")


def main(argv):
    path = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "bundle" / "systems.xml"
    report = Report()
    warnings = []
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        print(f"{path}: {error}", file=sys.stderr)
        return 1
    census = Census()
    solar_system = None
    for system in root.findall("system"):
        if check_system(system, census, report, warnings):
            if solar_system is not None:
                report.fail("catalogue", "two Solar Systems")
            solar_system = system
    check_solar_system(solar_system, report)
    require_coverage(census, report)

    print(f"systems: {census.systems} ({census.systems - 1} besides the Solar System)")
    print(f"stars: {census.stars}")
    print(f"planets: {census.planets} (described: {census.described}, marked new: {census.new_planets})")
    print(f"moons: {census.moons}")
    print("planets per detection method: "
          + ", ".join(f"{m} {census.methods[m]}" for m in DETECTION_METHODS))
    print(f"binaries: {census.binaries}, inside another binary: {census.nested_binaries}, "
          f"three levels deep: {census.binary_in_binary_in_binary}")
    print(f"circumbinary planets: {census.circumbinary_planets}")
    print(f"planets directly under their system: {census.planets_under_system}")
    print(f"limits: {census.upper_limits} upper, {census.lower_limits} lower; "
          f"values with errors: {census.with_errors}")
    print(f"imaged planets with a picture: {census.imaged_with_picture}")
    print("lists: " + ", ".join(f"{name} {count}" for name, count in sorted(census.lists.items())))
    for warning in warnings:
        print(f"warning: {warning}")
    for error in report.errors:
        print(f"error: {error}", file=sys.stderr)
    if report.errors:
        print(f"{len(report.errors)} problem(s) in {path}", file=sys.stderr)
        return 1
    print("catalogue OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
