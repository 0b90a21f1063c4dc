// Saved parameter sets: named sets of job options kept one per line in the settings
// file's SaveParams section. The value is "{name} %" followed by sixteen fields, each
// ended by "%". Numbers are written with "." and read with "." or ","; a name holding
// "%" or "}" (or a line break) would cut the line apart and is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaroxa::engraveplugin {

inline constexpr std::size_t kSavedSetFieldCount = 16;
// A value this long or shorter is not a set.
inline constexpr std::size_t kShortestSavedSet = 40;

// A number as its box shows it: the value and its count of decimals.
struct SetNumber {
  double Value = 0.0;
  std::int32_t Decimals = 0;
  std::wstring Text() const;  // "320.00"
};

// Check boxes 11-16 of an entry.
enum SetFlag : std::size_t {
  kFlagMirror,
  kFlagNegativeOrNearest,
  kFlagOneDirection,
  kFlagSwapAxes,
  kFlagNoReturn,
  kFlagKeepFrameLine,
};

struct SavedSet {
  std::wstring Name;
  std::int32_t Frame = 0;  // locate-frame index 0-7
  std::int32_t Mode = 0;   // locate mode 0-8
  SetNumber OriginX, OriginY, Speed, Margin;
  std::int32_t Rotation = 0;  // rotation box index 0-3
  std::int32_t Style = 0;     // style box index 0-2
  SetNumber Step, Power;
  std::array<bool, 6> Flags{};
};

// A name that can be stored: not empty, no "%", no "}" and no control character.
bool StorableSetName(std::wstring_view name);
// The entry's value; nothing for a name that cannot be stored or a value too short to
// be read back as a set.
std::optional<std::wstring> BuildSavedSetEntry(const SavedSet& set);
// Nothing for a value of 40 characters or fewer, one without "%", one with fewer than
// sixteen fields, a number that does not convert or an index outside its table.
std::optional<SavedSet> ParseSavedSetEntry(std::wstring_view entry);

// The labels the engrave dialog shows at the moment, for the display and tips texts.
struct BoxLabel {
  std::wstring Label;
  std::wstring Unit;
};
struct SetLabels {
  std::wstring Frame, Mode;                               // the two placement boxes
  BoxLabel OriginX, OriginY, Speed, Margin, Step, Power;  // the spin edits
  std::wstring Rotation, Style;                           // the two choice boxes
  std::vector<std::wstring> Rotations, Styles;            // their items
  std::array<std::wstring, 6> Flags;                      // check-box captions, SetFlag order
};

// The fixed names of the locate frames (0-7) and locate modes (0-8).
std::wstring_view LocateFrameName(std::int32_t frame);
std::wstring_view LocateModeName(std::int32_t mode);

// One text per field: label and value (with the box's unit), the choice boxes' items,
// the captions of the ticked boxes. Nothing when an index lies outside the labels.
std::optional<std::vector<std::wstring>> FormatSavedSet(const SavedSet& set,
                                                        const SetLabels& labels);

// A list line: the key it was read from, the display line and the text after the first
// "%" (kept for the tips).
struct SavedSetItem {
  std::wstring Key;
  std::wstring Display;
  std::wstring Fields;
};
std::optional<SavedSetItem> SavedSetListItem(std::wstring key, std::wstring_view entry,
                                             const SetLabels& labels);
// The tips lines of an entry: "{name}" then the field texts; nothing without a "}".
std::vector<std::wstring> SavedSetTips(std::wstring_view entry, const SetLabels& labels);

// The first non-negative integer whose decimal text is not yet a key.
std::wstring NewSavedSetKey(const std::vector<std::wstring>& keys);

// Applying a set to the dialog. The style goes first, with its change handling, so the
// speed and step of the set land in the slots of the set's own style; then every other
// field in order; then the change handling of the frame, mode and rotation boxes.
enum class SetTarget {
  kStyle,       // style box index, with its change handling
  kFrame,       // frame box index, without
  kLocateMode,  // straight into the record
  kOriginX,     // the read origin
  kOriginY,
  kSpeed,  // spin edits, with their change handling
  kMargin,
  kRotation,  // rotation box index, without
  kStep,
  kPower,
  kFlag,          // a check box, with its change handling
  kFrameChanged,  // change handling of the boxes whose index was set without it
  kModeChanged,
  kRotationChanged,
};
struct SetApplyStep {
  SetTarget Target;
  std::int32_t Index = 0;  // box index, locate mode or SetFlag
  SetNumber Number{};
  bool Checked = false;
};
std::vector<SetApplyStep> SavedSetApplyPlan(const SavedSet& set);

}  // namespace tessaroxa::engraveplugin
