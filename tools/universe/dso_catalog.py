"""Decoder of the deep-sky catalogue catalog.dat: a gzip-compressed Qt data stream (version 3.16,
big-endian, doubles in full precision). After two strings (the catalogue's version and edition)
come the records, one after the other up to the very end of the stream:

  quint32 number; double right ascension, declination (radians, J2000); double B and V magnitudes;
  quint32 object type (0 = galaxy); QString morphological type; double major and minor axes
  (degrees); quint32 orientation angle; double redshift, its error, parallax, its error, distance
  (kiloparsecs, 0 when unknown), its error; quint32 NGC and IC numbers; then 27 designations in
  other catalogues (numbers, or strings at the places listed in STRING_FIELDS): M, C, B, Sh2, VdB,
  RCW, LDN, LBN, Cr, Mel, PGC, UGC, Ced, Arp, VV, PK, PN G, SNR G, ACO, HCG, ESO, VdBH, DWB, Tr,
  St, Ru, VdB-Ha.

A stream that does not end exactly after its last record is refused: a wrong field list would
otherwise go unnoticed and misplace every later record.
"""
import gzip
import struct
from dataclasses import dataclass

DESIGNATIONS = ["M", "C", "B", "Sh2", "VdB", "RCW", "LDN", "LBN", "Cr", "Mel", "PGC", "UGC", "Ced", "Arp",
                "VV", "PK", "PN G", "SNR G", "ACO", "HCG", "ESO", "VdBH", "DWB", "Tr", "St", "Ru", "VdB-Ha"]
STRING_FIELDS = {"Ced", "PK", "PN G", "SNR G", "ACO", "HCG", "ESO", "VdBH"}
GALAXY = 0


class CatalogError(ValueError):
    pass


@dataclass
class DeepSkyObject:
    number: int
    ra: float
    dec: float
    magnitude_v: float
    object_type: int
    distance_kpc: float
    redshift: float  # 99 where the catalogue has none
    ngc: int
    ic: int
    designations: dict
    morphology: str = ""  # the morphological type, such as "SA(s)b", "dSph" or "PN"
    distance_from_redshift: bool = False


class _Stream:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, size):
        if self.at + size > len(self.data):
            raise CatalogError(f"stream ends inside a field at byte {self.at}")
        chunk = self.data[self.at:self.at + size]
        self.at += size
        return chunk

    def u32(self):
        return struct.unpack(">I", self.take(4))[0]

    def f64(self):
        return struct.unpack(">d", self.take(8))[0]

    def qstring(self):
        size = self.u32()
        if size == 0xFFFFFFFF:
            return ""
        if size % 2:
            raise CatalogError(f"odd string length {size} at byte {self.at - 4}")
        return self.take(size).decode("utf-16-be")


def decode(data):
    """Every record of an inflated catalogue stream."""
    stream = _Stream(data)
    version, edition = stream.qstring(), stream.qstring()
    if not version:
        raise CatalogError("no catalogue version")
    records = []
    while stream.at < len(data):
        number = stream.u32()
        ra, dec, _b, v = stream.f64(), stream.f64(), stream.f64(), stream.f64()
        object_type = stream.u32()
        morphology = stream.qstring()
        stream.f64(), stream.f64(), stream.u32()
        redshift, _z_error, _parallax, _parallax_error = stream.f64(), stream.f64(), stream.f64(), stream.f64()
        distance, _distance_error = stream.f64(), stream.f64()
        ngc, ic = stream.u32(), stream.u32()
        designations = {}
        for name in DESIGNATIONS:
            value = stream.qstring() if name in STRING_FIELDS else stream.u32()
            if value:
                designations[name] = value
        if number != len(records) + 1:
            raise CatalogError(f"record {len(records) + 1} is numbered {number}")
        records.append(DeepSkyObject(number, ra, dec, v, object_type, distance, redshift, ngc, ic, designations,
                                     morphology))
    return version, edition, records


def read(path):
    with open(path, "rb") as source:
        return decode(gzip.decompress(source.read()))
