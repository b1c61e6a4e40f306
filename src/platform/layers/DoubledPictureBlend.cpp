#include "platform/layers/DoubledPictureBlend.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HALVORN_WIDE_VECTORS 1
#endif

namespace halvorn::layers {

namespace {

// A doubled pixel lies a quarter of a picture pixel from the nearest picture pixel's centre: it
// takes three quarters of that one and a quarter of the next in each direction. The weights are
// summed as whole numbers, four channels of sixteen bits to a picture pixel.
constexpr int kChannels = 4;
constexpr std::uint16_t kNearWeight = 3;
constexpr int kWeightShift = 4;  // (3 + 1) · (3 + 1)
constexpr std::uint16_t kRounding = 1 << (kWeightShift - 1);

// One channel of a premultiplied colour times a byte, divided by 255 and rounded.
inline std::uint32_t byteMultiply(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return x | t;
}

inline void blendPixel(std::uint32_t source, std::uint32_t& target) {
  const std::uint32_t alpha = source >> 24;
  if (alpha == 0xff) {
    target = source;
  } else if (alpha != 0) {
    target = source + byteMultiply(target, 0xff - alpha);
  }
}

// The rows a doubled row mixes: the nearest picture row and its neighbour on the row's side.
struct RowPair {
  const std::uint32_t* nearRow;
  const std::uint32_t* farRow;
};

RowPair rowsFor(const QImage& picture, int doubledRow, int height) {
  const int nearest = doubledRow >> 1;
  const int neighbour = std::clamp(nearest + ((doubledRow & 1) != 0 ? 1 : -1), 0, height - 1);
  return {reinterpret_cast<const std::uint32_t*>(picture.constScanLine(nearest)),
          reinterpret_cast<const std::uint32_t*>(picture.constScanLine(neighbour))};
}

#if defined(HALVORN_WIDE_VECTORS)
// The same three steps eight pixels at a time, on processors that have the wider vectors; each
// returns where it stopped, for the narrower steps to finish the row.
bool hasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#define HALVORN_WIDE __attribute__((target("avx2")))

HALVORN_WIDE inline __m256i loadWide(const void* at) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}

HALVORN_WIDE inline bool allOfWide(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }

// d · (255 - alpha of s) / 255, for four pixels of sixteen-bit channels.
HALVORN_WIDE inline __m256i keptWide(__m256i s16, __m256i d16) {
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i t = _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(0xff), alpha));
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

HALVORN_WIDE int mixRowsWide(const RowPair& rows, int first, int last, std::uint16_t* mixed) {
  int i = first;
  for (; i + 7 <= last; i += 8) {
    for (int j = i; j < i + 8; j += 4) {
      const __m256i a =
          _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.nearRow + j)));
      const __m256i b =
          _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.farRow + j)));
      const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(a, 1), a), b);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + (j - first) * kChannels), sum);
    }
  }
  return i;
}

HALVORN_WIDE int doubleAcrossWide(const std::uint16_t* mixed, int n, std::uint32_t* doubled) {
  const __m256i rounding = _mm256_set1_epi16(kRounding);
  int b = 1;
  for (; b + 3 <= n; b += 4) {
    const __m256i centre = loadWide(mixed + b * kChannels);
    const __m256i weighted =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(centre, 1), centre), rounding);
    const __m256i leftSides =
        _mm256_srli_epi16(_mm256_add_epi16(weighted, loadWide(mixed + (b - 1) * kChannels)), 4);
    const __m256i rightSides =
        _mm256_srli_epi16(_mm256_add_epi16(weighted, loadWide(mixed + (b + 1) * kChannels)), 4);
    // Within each half: left and right of one pixel, then of the next.
    const __m256i pixels = _mm256_packus_epi16(_mm256_unpacklo_epi64(leftSides, rightSides),
                                               _mm256_unpackhi_epi64(leftSides, rightSides));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(doubled + 2 * (b - 1)), pixels);
  }
  return b;
}

HALVORN_WIDE int blendRowWide(const std::uint32_t* source, std::uint32_t* target, int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i s = loadWide(source + x);
    if (allOfWide(_mm256_cmpeq_epi32(s, zero))) continue;
    auto* at = reinterpret_cast<__m256i*>(target + x);
    if (allOfWide(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque))) {
      _mm256_storeu_si256(at, s);
      continue;
    }
    const __m256i d = loadWide(at);
    if (allOfWide(_mm256_cmpeq_epi32(d, opaque))) {  // over opaque black
      _mm256_storeu_si256(at, _mm256_or_si256(s, opaque));
      continue;
    }
    const __m256i low = keptWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i high = keptWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(at, _mm256_add_epi8(s, _mm256_packus_epi16(low, high)));
  }
  return x;
}
#undef HALVORN_WIDE
#endif

// Columns [first, last] of the two rows mixed, 3:1, into `mixed` (four channels a pixel).
void mixRows(const RowPair& rows, int first, int last, std::uint16_t* mixed) {
  int i = first;
#if defined(HALVORN_WIDE_VECTORS)
  if (hasWideVectors()) i = mixRowsWide(rows, first, last, mixed);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 3 <= last; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.nearRow + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.farRow + i));
    const auto weighted = [](__m128i nearPixels, __m128i farPixels) {
      return _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(nearPixels, 1), nearPixels), farPixels);
    };
    auto* at = reinterpret_cast<__m128i*>(mixed + (i - first) * kChannels);
    _mm_storeu_si128(at, weighted(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
    _mm_storeu_si128(at + 1, weighted(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
  }
#endif
  for (; i <= last; ++i) {
    const std::uint32_t a = rows.nearRow[i];
    const std::uint32_t b = rows.farRow[i];
    for (int c = 0; c < kChannels; ++c) {
      const int shift = 8 * c;
      mixed[(i - first) * kChannels + c] =
          static_cast<std::uint16_t>(kNearWeight * ((a >> shift) & 0xff) + ((b >> shift) & 0xff));
    }
  }
}

inline std::uint32_t doubledPixel(const std::uint16_t* nearPixel, const std::uint16_t* farPixel) {
  std::uint32_t pixel = 0;
  for (int c = 0; c < kChannels; ++c) {
    const std::uint32_t sum = kNearWeight * nearPixel[c] + farPixel[c] + kRounding;
    pixel |= (sum >> kWeightShift) << (8 * c);
  }
  return pixel;
}

// Mixed pixels 1 to n of `mixed` (0 and n + 1 are their neighbours) doubled across: each gives
// the pixel on its left side and the one on its right.
void doubleAcross(const std::uint16_t* mixed, int n, std::uint32_t* doubled) {
  int b = 1;
#if defined(HALVORN_WIDE_VECTORS)
  if (hasWideVectors()) b = doubleAcrossWide(mixed, n, doubled);
#endif
#if defined(__SSE2__)
  const __m128i rounding = _mm_set1_epi16(kRounding);
  for (; b + 1 <= n; b += 2) {
    const __m128i centre = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + b * kChannels));
    const __m128i left =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + (b - 1) * kChannels));
    const __m128i right =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + (b + 1) * kChannels));
    const __m128i weighted =
        _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(centre, 1), centre), rounding);
    const __m128i leftSides = _mm_srli_epi16(_mm_add_epi16(weighted, left), kWeightShift);
    const __m128i rightSides = _mm_srli_epi16(_mm_add_epi16(weighted, right), kWeightShift);
    const __m128i pixels = _mm_packus_epi16(_mm_unpacklo_epi64(leftSides, rightSides),
                                            _mm_unpackhi_epi64(leftSides, rightSides));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(doubled + 2 * (b - 1)), pixels);
  }
#endif
  for (; b <= n; ++b) {
    const std::uint16_t* centre = mixed + b * kChannels;
    doubled[2 * (b - 1)] = doubledPixel(centre, centre - kChannels);
    doubled[2 * (b - 1) + 1] = doubledPixel(centre, centre + kChannels);
  }
}

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count) {
  int x = 0;
#if defined(HALVORN_WIDE_VECTORS)
  if (hasWideVectors()) x = blendRowWide(source, target, count);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i full = _mm_set1_epi16(0xff);
  const __m128i half = _mm_set1_epi16(0x80);
  const auto allOf = [](__m128i mask) { return _mm_movemask_epi8(mask) == 0xffff; };
  for (; x + 4 <= count; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
    if (allOf(_mm_cmpeq_epi32(s, zero))) continue;
    auto* at = reinterpret_cast<__m128i*>(target + x);
    if (allOf(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque))) {
      _mm_storeu_si128(at, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    if (allOf(_mm_cmpeq_epi32(d, opaque))) {  // over opaque black
      _mm_storeu_si128(at, _mm_or_si128(s, opaque));
      continue;
    }
    __m128i kept[2];
    for (int half16 = 0; half16 < 2; ++half16) {
      const __m128i s16 = half16 == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
      const __m128i d16 = half16 == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                                _MM_SHUFFLE(3, 3, 3, 3));
      __m128i t = _mm_mullo_epi16(d16, _mm_sub_epi16(full, alpha));
      t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
      kept[half16] = t;
    }
    _mm_storeu_si128(at, _mm_add_epi8(s, _mm_packus_epi16(kept[0], kept[1])));
  }
#endif
  for (; x < count; ++x) {
    blendPixel(source[x], target[x]);
  }
}

}  // namespace

bool DoubledPictureBlend::drawsOn(const QImage& target) {
  return target.format() == QImage::Format_ARGB32_Premultiplied ||
         target.format() == QImage::Format_RGB32;
}

void DoubledPictureBlend::over(QImage& target, QPoint origin, const QImage& picture, QSize size,
                               const QRect& clip) {
  const QSize shown = size.boundedTo(picture.size());
  const QRect area =
      clip & target.rect() & QRect(origin, QSize(2 * shown.width(), 2 * shown.height()));
  if (area.isEmpty() || picture.format() != QImage::Format_ARGB32_Premultiplied ||
      !drawsOn(target)) {
    return;
  }
  const int firstColumn = (area.left() - origin.x()) >> 1;
  const int lastColumn = (area.right() - origin.x()) >> 1;
  const int n = lastColumn - firstColumn + 1;
  // Mixed columns firstColumn - 1 to lastColumn + 1, the outer ones repeating the edge.
  const int mixedFirst = std::max(firstColumn - 1, 0);
  const int mixedLast = std::min(lastColumn + 1, shown.width() - 1);
  const int mixedOffset = mixedFirst - (firstColumn - 1);
  thread_local std::vector<std::uint16_t> mixed;
  thread_local std::vector<std::uint32_t> doubled;
  mixed.resize(static_cast<std::size_t>(n + 2) * kChannels);
  doubled.resize(static_cast<std::size_t>(2 * n));
  const int skipped = area.left() - (origin.x() + 2 * firstColumn);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    mixRows(rowsFor(picture, y - origin.y(), shown.height()), mixedFirst, mixedLast,
            mixed.data() + mixedOffset * kChannels);
    if (mixedOffset > 0) {
      std::copy_n(mixed.data() + kChannels, kChannels, mixed.data());
    }
    const int filled = mixedOffset + (mixedLast - mixedFirst + 1);
    if (filled < n + 2) {
      std::copy_n(mixed.data() + (filled - 1) * kChannels, kChannels,
                  mixed.data() + filled * kChannels);
    }
    doubleAcross(mixed.data(), n, doubled.data());
    blendRow(doubled.data() + skipped,
             reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + area.left(), area.width());
  }
}

}  // namespace halvorn::layers
