/*
 * Folds text for searches that ignore case. ASCII is handled by hand, without ICU; other text goes
 * through a case map kept per thread. Where ICU cannot fold a text, foldCase hands it back
 * unchanged instead of failing, so callers get a usable string either way.
 */
#include "catalogue/CaseFold.h"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <memory>

namespace halvorn {
namespace {

struct CaseMapDeleter {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// One case map per thread: ICU case maps are not shared between threads.
UCaseMap* caseMap() {
  thread_local std::unique_ptr<UCaseMap, CaseMapDeleter> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    // A failed opening leaves the pointer null for the rest of the thread's life, since the
    // initialiser runs once; foldCase checks for that.
    return std::unique_ptr<UCaseMap, CaseMapDeleter>(
        ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
  }();
  return map.get();
}

bool isAsciiWithoutUpperCase(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) return false;
  }
  return true;
}

}  // namespace

std::string foldCase(std::string_view utf8) {
  if (utf8.empty()) return {};
  std::string folded;
  if (isAsciiWithoutUpperCase(utf8)) return std::string(utf8);
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    folded.assign(utf8);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }
  UCaseMap* map = caseMap();
  if (map == nullptr || utf8.size() > 0x3FFFFFFF) return std::string(utf8);
  // A first guess with room for folding that lengthens text, as "ß" becomes "ss".
  folded.resize(utf8.size() * 3 + 16);
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucasemap_utf8FoldCase(map, folded.data(), static_cast<int32_t>(folded.size()),
                                         utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // On overflow ICU reports the length it needs, so the second call gets a buffer of exactly that
  // size. The missing terminator is then a warning, which U_FAILURE does not count.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    folded.resize(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    length = ucasemap_utf8FoldCase(map, folded.data(), static_cast<int32_t>(folded.size()),
                                   utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  }
  if (U_FAILURE(status)) return std::string(utf8);
  folded.resize(static_cast<std::size_t>(length));
  return folded;
}

void appendSearchText(std::string& key, std::string_view utf8) {
  if (utf8.empty()) return;
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    // Folded in place: most names of a catalogue are ASCII, and this spares a string per name.
    const std::size_t start = key.size();
    key.append(utf8);
    // Starts at the new text, leaving the earlier part of the key alone: "Kepler-22 b" adds
    // "kepler-22 b" and the separator.
    for (std::size_t i = start; i < key.size(); ++i) {
      if (key[i] >= 'A' && key[i] <= 'Z') key[i] = static_cast<char>(key[i] - 'A' + 'a');
    }
  } else {
    key += foldCase(utf8);
  }
  key += kSearchSeparator;
}

}  // namespace halvorn
