/*
 * Turns a language pack's UTF-8 INI source into a checked PackText and writes it as the UTF-16LE
 * file the program reads. ParsePackSource splits the lines, upper-cases section names, refuses
 * duplicates and decodes each value with DecodeUtf8. CheckAgainstSchema then compares the pack
 * with the designer schema in both directions, and main runs EncodePack, after MarkerPack for the
 * test pack, only once both have passed. Section and key matches ignore ASCII case throughout.
 */
#include "tools/langtool/pack_source.h"

#include <cstdint>
#include <set>
#include <utility>

#include "designer/language_schema.h"

namespace tessaroxa::langtool {
namespace {

using tessaroxa::designer::EntryKind;

// Accepts one to four ASCII digits, so the number stays within 0..9999 and cannot overflow; a sign
// fails, which is why "-1" never counts as a numbered key.
bool ParseKeyNumber(const std::string& key, int& number) {
  if (key.empty() || key.size() > 4) return false;
  number = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  // The round trip lets "0" itself through, while "007" comes back as "7" and fails.
  return std::to_string(number) == key;  // no leading zeros: "01" is another key
}

std::string Where(size_t line) { return "line " + std::to_string(line) + ": "; }

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// "[SECTION] key", built by appending (a chain of + here trips a false GCC warning).
std::string Place(std::string_view section, std::string_view key) {
  std::string place = "[";
  place.append(section).append("] ").append(key);
  return place;
}

void AppendUtf16Le(std::string& out, char16_t c) {
  out.push_back(static_cast<char>(c & 0xFF));
  out.push_back(static_cast<char>(c >> 8));
}

// Widens each byte through unsigned char, so it suits only ASCII text such as the headers, keys
// and line breaks written here.
void AppendAscii(std::string& out, const std::string& text) {
  for (char c : text) AppendUtf16Le(out, static_cast<char16_t>(static_cast<unsigned char>(c)));
}

// True for values the profile reader would alter: a leading or trailing blank or tab, or two or
// more characters that open and close with the same quote. "x\"" stays bare because its ends
// differ, and so does the empty value.
bool NeedsQuotes(const std::u16string& v) {
  if (v.empty()) return false;
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  if (blank(v.front()) || blank(v.back())) return true;
  return v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\'');
}

std::u16string Ascii16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// First match wins; the parser refuses a second section or key equal to an earlier one ignoring
// case, so a parsed pack has at most one match.
const PackEntry* FindEntry(const PackText& pack, std::string_view section, std::string_view key) {
  for (const auto& s : pack.sections)
    if (tessaroxa::designer::SameAsciiNoCase(s.name, section))
      for (const auto& e : s.entries)
        if (tessaroxa::designer::SameAsciiNoCase(e.key, key)) return &e;
  return nullptr;
}

}  // namespace

// One sequence per loop turn: the lead byte fixes how many continuation bytes follow and gives its
// own payload bits, and each continuation adds six more.
bool DecodeUtf8(const std::string& bytes, std::u16string& out) {
  out.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    uint32_t cp = 0;
    size_t extra = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      cp = b0 & 0x1F, extra = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      cp = b0 & 0x0F, extra = 2;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      cp = b0 & 0x07, extra = 3;
    } else {
      // Stray continuation bytes 0x80..0xBF, the overlong leads 0xC0 and 0xC1, and 0xF5..0xFF all
      // end here, so the test's "\xC0\xAF" fails at once.
      return false;
    }
    // Written as a subtraction so it cannot wrap: i < size, so size - i - 1 counts the bytes after
    // the lead; a sequence cut off by the end of the input fails.
    if (bytes.size() - i - 1 < extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      // "\xC3\x28" fails here because 0x28 is not of the form 10xxxxxx.
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong three- and four-byte forms, points past 0x10FFFF and encoded surrogates.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    // Worked example: U+1F600 leaves 0xF600 after the subtraction, giving 0xD800 + 0x3D = 0xD83D
    // and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += extra + 1;
  }
  return true;
}

bool ParsePackSource(const std::string& bytes, PackText& pack, std::string& error) {
  // Cleared first, so a reused PackText never keeps sections from an earlier call; on failure it
  // holds what was parsed before the faulty line.
  pack = {};
  size_t line_no = 0;
  size_t start = 0;
  // The UTF-8 mark is skipped only at the very start, so it neither joins the first key nor counts
  // as a line.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;
  std::set<std::string> sections_seen;
  // Upper-cased keys of the current section only; the same key may appear again in another
  // section.
  std::set<std::string> keys_seen;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Past the last line start exceeds the size and the loop ends, whether or not the input ends
    // in a newline.
    start = end + 1;
    ++line_no;
    // Only one trailing CR goes and nothing is trimmed, so " key=x" keeps its blank and fails the
    // key check.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Both ends must be brackets and the name non-empty: "[]" and a lone "[" fail.
      if (line.back() != ']' || line.size() < 3)
        return Fail(error, Where(line_no) + "bad section line");
      std::string name = line.substr(1, line.size() - 2);
      // "[main_form]" and "[MAIN_FORM]" are stored alike, so the second is refused as a repeat.
      for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (!sections_seen.insert(name).second)
        return Fail(error, Where(line_no) + "section " + name + " twice");
      pack.sections.push_back({name, {}});
      keys_seen.clear();
      continue;
    }
    const size_t eq = line.find('=');
    // The key ends at the first '=', so a value may itself hold '='.
    if (eq == std::string::npos || eq == 0)
      return Fail(error, Where(line_no) + "expected key=value");
    if (pack.sections.empty())
      return Fail(error, Where(line_no) + "entry before the first section");
    PackEntry entry;
    entry.key = line.substr(0, eq);
    for (char c : entry.key)
      if (c == ' ' || c == '\t' || c == ';' || c == '[' || c == ']')
        return Fail(error, Where(line_no) + "bad key '" + entry.key + "'");
    std::string upper = entry.key;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // "a=" then "A=" in one section fails as "key A twice".
    if (!keys_seen.insert(upper).second)
      return Fail(error, Where(line_no) + "key " + entry.key + " twice");
    if (!DecodeUtf8(line.substr(eq + 1), entry.value))
      return Fail(error, Where(line_no) + "not UTF-8");
    // Below 0x20 only tab passes, since EncodePack writes each value on one CR LF line and adds no
    // escapes.
    for (char16_t c : entry.value)
      if (c < 0x20 && c != u'\t')
        return Fail(error, Where(line_no) + "control character in a value");
    pack.sections.back().entries.push_back(std::move(entry));
  }
  return true;
}

bool CheckAgainstSchema(const PackText& pack, std::string& error) {
  using namespace tessaroxa::designer;
  // Nothing beyond the schema: unread keys stay out, and "-1" of the message texts
  // must stay missing, since the engraving plug-in reads it as an empty text.
  for (const auto& section : pack.sections) {
    // The two named sections allow only their single named key; every other section allows only
    // numbered keys IsSchemaKey accepts.
    const bool named = SameAsciiNoCase(section.name, kCompleteSection) ||
                       SameAsciiNoCase(section.name, kNameSection);
    for (const auto& entry : section.entries) {
      int number = 0;
      const bool known =
          named ? SameAsciiNoCase(entry.key, SameAsciiNoCase(section.name, kCompleteSection)
                                                 ? kCompleteKey
                                                 : kNameKey)
                : ParseKeyNumber(entry.key, number) && IsSchemaKey(section.name, number);
      if (!known) return Fail(error, Place(section.name, entry.key) + " is read by no module");
    }
  }
  // "yes" or " 1" fails the flag rule even though it is non-empty.
  for (const auto& named : kNamedKeys) {
    const PackEntry* entry = FindEntry(pack, named.section, named.key);
    if (!entry || entry->value.empty())
      return Fail(error, Place(named.section, named.key) + " missing");
    if (named.kind == EntryKind::kFlag && entry->value != u"1" && entry->value != u"0")
      return Fail(error, Place(named.section, named.key) + " must be 1 or 0");
  }
  for (const auto& section : kNumberedSections) {
    for (int key = section.firstKey; key <= section.lastKey; ++key) {
      // Gaps in a section's key range are skipped, so only keys the schema lists are required.
      if (!IsSchemaKey(section.name, key)) continue;
      const std::string where = Place(section.name, std::to_string(key));
      const PackEntry* entry = FindEntry(pack, section.name, std::to_string(key));
      if (!entry) return Fail(error, where + " missing");
      if (entry->value.empty()) return Fail(error, where + " is empty");
      // Separators are searched in their listed order, each after the one before: with "|%", as
      // for MAIN_FORM 100 in the test, "Pause|Resume%Start" finds '|' at 5 and '%' at 12, while
      // "Start%Pause|Resume" finds '|' at 11 and then no '%' after it.
      const std::string_view separators = SeparatorsOf(section.name, key);
      size_t from = 0;
      for (char separator : separators) {
        const size_t at = entry->value.find(static_cast<char16_t>(separator), from);
        if (at == std::u16string::npos)
          return Fail(error, where + " lacks its '" + separator + "' separator");
        from = at + 1;
      }
    }
  }
  return true;
}

// FF FE first, then every character as two little-endian bytes; a blank line separates sections
// and each line ends in CR LF.
std::string EncodePack(const PackText& pack) {
  std::string out = "\xFF\xFE";
  for (size_t s = 0; s < pack.sections.size(); ++s) {
    if (s > 0) AppendAscii(out, "\r\n");
    AppendAscii(out, "[" + pack.sections[s].name + "]\r\n");
    for (const auto& entry : pack.sections[s].entries) {
      AppendAscii(out, entry.key + "=");
      // One extra pair of quotes goes around, so "\"q\"" is written as ""q"" and the reader's
      // unquoting gives back the value with its own quotes.
      const bool quote = NeedsQuotes(entry.value);
      if (quote) AppendUtf16Le(out, u'"');
      for (char16_t c : entry.value) AppendUtf16Le(out, c);
      if (quote) AppendUtf16Le(out, u'"');
      AppendAscii(out, "\r\n");
    }
  }
  return out;
}

PackText MarkerPack(const PackText& pack) {
  using namespace tessaroxa::designer;
  PackText marked = pack;
  for (auto& section : marked.sections) {
    for (auto& entry : section.entries) {
      int number = 0;
      // Keys that are not numbers are the named ones: the language name becomes "MARKER", and any
      // other key, such as the completion flag, is kept.
      if (!ParseKeyNumber(entry.key, number)) {
        if (SameAsciiNoCase(entry.key, kNameKey)) entry.value = u"MARKER";
        continue;  // the completion flag stays
      }
      const EntryKind kind = KindOf(section.name, number);
      if (kind == EntryKind::kFontName) continue;
      // Each part of a compound text gets the same marker: MAIN_FORM 100 with "|%" becomes
      // "MAIN_FORM#100|MAIN_FORM#100%MAIN_FORM#100", which still passes the separator check.
      const std::u16string marker = Ascii16(section.name + "#" + entry.key);
      std::u16string value = marker;
      for (char separator : SeparatorsOf(section.name, number))
        (value += static_cast<char16_t>(separator)) += marker;
      entry.value = value;
    }
  }
  return marked;
}

}  // namespace tessaroxa::langtool
