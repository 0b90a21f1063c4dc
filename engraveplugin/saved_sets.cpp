/*
 * Converts saved parameter sets between their one-line text form, the SavedSet structure, the list
 * and tip texts shown for them, and the ordered steps that apply a set to the dialog. Parsing
 * splits the text after the first '%' into sixteen fields. It reads ten options with range and
 * finiteness checks and six flags, then takes the name from a leading "{...}". Building writes the
 * same fields in the same order, each number with its own decimal count. Keys are the decimal
 * texts of the smallest free integers.
 */
#include "engraveplugin/saved_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/ini_values.h"

namespace tessaroxa::engraveplugin {
namespace {

constexpr wchar_t kFieldEnd = L'%';
constexpr std::int32_t kMaxDecimals = 10;
constexpr std::int32_t kMaxRotation = 3;
constexpr std::int32_t kMaxStyle = 2;

constexpr std::wstring_view kFrameNames[] = {L"None",          L"Rectangle",       L"Ellipse",
                                             L"Lozenge",       L"Bottom Triangle", L"Top Triangle",
                                             L"Left Triangle", L"Right Triangle"};
constexpr std::wstring_view kModeNames[] = {L"TopLeft",     L"Center",      L"TopCenter",
                                            L"LeftCenter",  L"BottomLeft",  L"BottomCenter",
                                            L"BottomRight", L"RightCenter", L"TopRight"};

// An integer field is accepted only within 0..max, and the tables' sizes give max; for example,
// the eight frame names give 7.
std::optional<std::int32_t> ReadIndex(std::wstring_view text, std::int32_t max) {
  const std::optional<std::int64_t> value = framework::ParseIniInteger(std::wstring(text));
  if (!value || *value < 0 || *value > max) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// The decimal count is the distance from the first '.' or ',' to the last digit, capped at ten;
// for example, "12.50" gives 2 and "320" gives 0.
std::optional<SetNumber> ReadNumber(std::wstring_view text) {
  const std::optional<double> value = framework::ParseIniFloat(std::wstring(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const std::size_t separator = text.find_first_of(L".,");
  std::int32_t decimals = 0;
  if (separator != std::wstring_view::npos) {
    const std::size_t end = text.find_last_of(L"0123456789");
    if (end != std::wstring_view::npos && end > separator) {
      decimals = static_cast<std::int32_t>(std::min<std::size_t>(end - separator, kMaxDecimals));
    }
  }
  return SetNumber{*value, decimals};
}

// Any positive integer counts as ticked, and zero or a negative one as unticked; text that is not
// an integer fails the whole set.
std::optional<bool> ReadFlag(std::wstring_view text) {
  const std::optional<std::int64_t> value = framework::ParseIniInteger(std::wstring(text));
  if (!value) return std::nullopt;
  return *value > 0;
}

std::wstring Decimal(std::int64_t value) { return std::to_wstring(value); }

// The sixteen texts before each "%", or nothing when fewer are there.
std::optional<std::vector<std::wstring_view>> SplitFields(std::wstring_view fields) {
  std::vector<std::wstring_view> parts;
  std::size_t from = 0;
  // Text after the sixteenth '%' is never looked at, so trailing characters do not fail a set.
  while (parts.size() < kSavedSetFieldCount) {
    const std::size_t end = fields.find(kFieldEnd, from);
    if (end == std::wstring_view::npos) return std::nullopt;
    parts.push_back(fields.substr(from, end - from));
    from = end + 1;
  }
  return parts;
}

// Every field is read before any is stored, so one bad field returns nothing rather than a
// half-filled set.
std::optional<SavedSet> ParseFields(std::wstring_view fields) {
  const auto parts = SplitFields(fields);
  if (!parts) return std::nullopt;
  const auto& f = *parts;
  SavedSet set;
  const auto frame = ReadIndex(f[0], std::size(kFrameNames) - 1);
  const auto mode = ReadIndex(f[1], std::size(kModeNames) - 1);
  const auto origin_x = ReadNumber(f[2]), origin_y = ReadNumber(f[3]);
  const auto speed = ReadNumber(f[4]), margin = ReadNumber(f[5]);
  const auto rotation = ReadIndex(f[6], kMaxRotation), style = ReadIndex(f[7], kMaxStyle);
  const auto step = ReadNumber(f[8]), power = ReadNumber(f[9]);
  if (!frame || !mode || !origin_x || !origin_y || !speed || !margin || !rotation || !style ||
      !step || !power) {
    return std::nullopt;
  }
  set.Frame = *frame;
  set.Mode = *mode;
  set.OriginX = *origin_x;
  set.OriginY = *origin_y;
  set.Speed = *speed;
  set.Margin = *margin;
  set.Rotation = *rotation;
  set.Style = *style;
  set.Step = *step;
  set.Power = *power;
  // Fields 10 to 15 fill Flags in SetFlag order.
  for (std::size_t i = 0; i < set.Flags.size(); ++i) {
    const auto flag = ReadFlag(f[10 + i]);
    if (!flag) return std::nullopt;
    set.Flags[i] = *flag;
  }
  return set;
}

// The label, the number text and the unit run together with nothing added between them; for
// example, "Speed ", "320.00" and "mm/s" give "Speed 320.00mm/s".
std::wstring Labelled(const BoxLabel& box, const SetNumber& number) {
  return box.Label + number.Text() + box.Unit;
}

}  // namespace

std::wstring SetNumber::Text() const {
  // A decimal count outside 0..10 is clamped, so a negative count prints no decimals.
  const std::int32_t digits = std::clamp(Decimals, 0, kMaxDecimals);
  // Room for the largest double's 309 digits, a sign and the decimals.
  wchar_t text[400];
  // "%.*f" rounds to the given number of digits; if formatting fails, the text falls back to "0".
  if (std::swprintf(text, std::size(text), L"%.*f", static_cast<int>(digits), Value) < 0) {
    return L"0";
  }
  // The C library's separator follows the locale; the file's is always ".".
  std::wstring written(text);
  std::replace(written.begin(), written.end(), L',', L'.');
  return written;
}

// A '{' inside a name is allowed, because reading takes the name only up to the first '}'.
bool StorableSetName(std::wstring_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](wchar_t c) {
    return c == L'%' || c == L'}' || c < 0x20 || c == 0x7F;
  });
}

std::optional<std::wstring> BuildSavedSetEntry(const SavedSet& s) {
  if (!StorableSetName(s.Name)) return std::nullopt;
  // The space before '%' stays in the head but is not part of the name, since reading stops at the
  // first '}'.
  std::wstring entry = L"{" + s.Name + L"} %";
  const auto add = [&](const std::wstring& field) { entry += field + kFieldEnd; };
  add(Decimal(s.Frame));
  add(Decimal(s.Mode));
  add(s.OriginX.Text());
  add(s.OriginY.Text());
  add(s.Speed.Text());
  add(s.Margin.Text());
  add(Decimal(s.Rotation));
  add(Decimal(s.Style));
  add(s.Step.Text());
  add(s.Power.Text());
  // Each flag is one digit. With a one-letter name, every number 0 without decimals and all flags
  // clear, the entry is 5 + 20 + 12 = 37 characters, which the length test below refuses.
  for (const bool flag : s.Flags) add(flag ? L"1" : L"0");
  // A value this short is not read as a set: it would be written and never listed.
  if (entry.size() <= kShortestSavedSet) return std::nullopt;
  return entry;
}

std::optional<SavedSet> ParseSavedSetEntry(std::wstring_view entry) {
  // The same length limit as the builder, checked before any field is parsed.
  if (entry.size() <= kShortestSavedSet) return std::nullopt;
  const std::size_t p = entry.find(kFieldEnd);
  if (p == std::wstring_view::npos) return std::nullopt;
  // The fields are parsed before the name. A head without a leading '{' or without any '}' still
  // yields a set, with an empty name.
  std::optional<SavedSet> set = ParseFields(entry.substr(p + 1));
  if (!set) return std::nullopt;
  const std::wstring_view head = entry.substr(0, p);
  const std::size_t close = head.find(L'}');
  if (!head.empty() && head.front() == L'{' && close != std::wstring_view::npos) {
    // The name is the text between '{' and the first '}'; for example, the head "{ab} " gives
    // "ab".
    set->Name = std::wstring(head.substr(1, close - 1));
  }
  return set;
}

// An index outside the table gives an empty name instead of failing.
std::wstring_view LocateFrameName(std::int32_t frame) {
  return frame >= 0 && frame < static_cast<std::int32_t>(std::size(kFrameNames))
             ? kFrameNames[frame]
             : L"";
}

std::wstring_view LocateModeName(std::int32_t mode) {
  return mode >= 0 && mode < static_cast<std::int32_t>(std::size(kModeNames)) ? kModeNames[mode]
                                                                              : L"";
}

// Rotation and Style index the label lists, so a value past a list's end makes the set unshowable;
// sets from ParseSavedSetEntry are already non-negative.
std::optional<std::vector<std::wstring>> FormatSavedSet(const SavedSet& s, const SetLabels& l) {
  if (s.Rotation >= static_cast<std::int32_t>(l.Rotations.size()) ||
      s.Style >= static_cast<std::int32_t>(l.Styles.size())) {
    return std::nullopt;
  }
  std::vector<std::wstring> texts = {
      l.Frame + std::wstring(LocateFrameName(s.Frame)),
      l.Mode + std::wstring(LocateModeName(s.Mode)),
      Labelled(l.OriginX, s.OriginX),
      Labelled(l.OriginY, s.OriginY),
      Labelled(l.Speed, s.Speed),
      Labelled(l.Margin, s.Margin),
      l.Rotation + l.Rotations[s.Rotation],
      l.Style + l.Styles[s.Style],
      Labelled(l.Step, s.Step),
      Labelled(l.Power, s.Power),
  };
  // Only ticked flags add a text, so a set gives between ten and sixteen texts.
  for (std::size_t i = 0; i < s.Flags.size(); ++i) {
    if (s.Flags[i]) texts.push_back(l.Flags[i]);
  }
  return texts;
}

std::optional<SavedSetItem> SavedSetListItem(std::wstring key, std::wstring_view entry,
                                             const SetLabels& labels) {
  const std::optional<SavedSet> set = ParseSavedSetEntry(entry);
  if (!set) return std::nullopt;
  const auto texts = FormatSavedSet(*set, labels);
  if (!texts) return std::nullopt;
  // The first '%' exists here because parsing succeeded; it again splits the entry into the head
  // and the kept fields.
  const std::size_t p = entry.find(kFieldEnd);
  SavedSetItem item{std::move(key), std::wstring(entry.substr(0, p)),
                    std::wstring(entry.substr(p + 1))};
  // The texts are joined by single spaces.
  for (std::size_t i = 0; i < texts->size(); ++i) {
    if (i > 0) item.Display += L' ';
    item.Display += (*texts)[i];
  }
  return item;
}

std::vector<std::wstring> SavedSetTips(std::wstring_view entry, const SetLabels& labels) {
  // A '}' is required anywhere in the entry, then a full parse. The first tip line is the entry up
  // to and including that '}', for example "{cut}".
  const std::size_t close = entry.find(L'}');
  if (close == std::wstring_view::npos) return {};
  const std::optional<SavedSet> set = ParseSavedSetEntry(entry);
  const auto texts = set ? FormatSavedSet(*set, labels) : std::nullopt;
  if (!texts) return {};
  std::vector<std::wstring> lines = {std::wstring(entry.substr(0, close + 1))};
  lines.insert(lines.end(), texts->begin(), texts->end());
  return lines;
}

std::wstring NewSavedSetKey(const std::vector<std::wstring>& keys) {
  // n distinct keys leave at least one of 0 … n free.
  for (std::size_t n = 0;; ++n) {
    const std::wstring key = std::to_wstring(n);
    // Texts are compared, not numbers, so a stored key "01" does not block "1"; keys "0", "1" and
    // "3" give "2".
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return key;
  }
}

std::vector<SetApplyStep> SavedSetApplyPlan(const SavedSet& s) {
  // Numeric targets carry 0 as their Index and the value in Number, while index targets leave
  // Number at its default.
  std::vector<SetApplyStep> plan = {
      {SetTarget::kStyle, s.Style},        {SetTarget::kFrame, s.Frame},
      {SetTarget::kLocateMode, s.Mode},    {SetTarget::kOriginX, 0, s.OriginX},
      {SetTarget::kOriginY, 0, s.OriginY}, {SetTarget::kSpeed, 0, s.Speed},
      {SetTarget::kMargin, 0, s.Margin},   {SetTarget::kRotation, s.Rotation},
      {SetTarget::kStep, 0, s.Step},       {SetTarget::kPower, 0, s.Power},
  };
  for (std::size_t i = 0; i < s.Flags.size(); ++i) {
    // Index holds the flag's SetFlag position and Checked holds its state.
    plan.push_back({SetTarget::kFlag, static_cast<std::int32_t>(i), {}, s.Flags[i]});
  }
  plan.push_back({SetTarget::kFrameChanged});
  plan.push_back({SetTarget::kModeChanged});
  plan.push_back({SetTarget::kRotationChanged});
  return plan;
}

}  // namespace tessaroxa::engraveplugin
