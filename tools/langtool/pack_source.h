// The language packs' sources: UTF-8 INI text, one "[SECTION]" line per section and one
// "key=value" line per entry (the value runs to the end of its line, blanks kept; a
// line starting with ";" is a comment). Checked against the pack schema, so a pack
// cannot ship without a key some module reads, or with one nobody reads.
#pragma once

#include <string>
#include <vector>

namespace tessaroxa::langtool {

struct PackEntry {
  std::string key;
  std::u16string value;
};

struct PackSection {
  std::string name;
  std::vector<PackEntry> entries;
};

struct PackText {
  std::vector<PackSection> sections;
};

// Decodes strict UTF-8 (no overlong forms, no surrogates); false on a bad sequence.
bool DecodeUtf8(const std::string& bytes, std::u16string& out);

// Parses and checks a source; on failure returns false with a message naming the line.
bool ParsePackSource(const std::string& bytes, PackText& pack, std::string& error);

// Every schema key present once, no other key, each entry of the kind its key needs.
bool CheckAgainstSchema(const PackText& pack, std::string& error);

// The pack as the program reads it: UTF-16LE with a byte-order mark and CR LF lines.
// A value the profile API would trim or unquote is written inside quotes.
std::string EncodePack(const PackText& pack);

// The same keys with "SECTION#n" in every text (each part of a compound entry, its
// separators kept); flags, names and font names stay as they are.
PackText MarkerPack(const PackText& pack);

}  // namespace tessaroxa::langtool
