/*
 * Reads plotter text by looking at two characters at a time. It acts on LT, PW, SP, PA, PU and PD
 * and passes over every other character one by one. Pen commands update the current width and line
 * type. When either one changes, a one-point pen-attribute polyline is appended, followed by an
 * empty polyline that collects the points. Pen moves read x,y pairs, scale them to pixels and
 * widen the drawing's bounds. Any number that does not fit throws OutOfRange, which ParseHpgl
 * turns into no drawing.
 */
#include "jobcompiler/hpgl_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {
namespace {

// pen_widths_ keeps one width for each pen number from 0 to 255.
constexpr int kPenCount = 256;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Thrown at a number that does not fit: the whole file is refused.
struct OutOfRange {};

class Parser {
 public:
  Parser(std::string_view text, double scale, std::int32_t dpi)
      : text_(text), scale_(scale), dpi_(dpi) {
    pen_widths_.fill(1);
  }

  HpglDrawing Run() {
    while (pos_ < text_.size()) {
      // substr stops at the end of the text, so a lone last character never matches a command.
      const std::string_view command = text_.substr(pos_, 2);
      if (command == "LT") {
        pos_ += 2;
        LineType(Parameter());
      } else if (command == "PW") {
        pos_ += 2;
        PenWidth(Parameter());
      } else if (command == "SP") {
        pos_ += 2;
        SelectPen(Parameter());
      } else if (command == "PA" || command == "PU" || command == "PD") {
        pos_ += 2;
        // PA and PU both start a new polyline; only PD continues the current one.
        PenMove(command == "PD");
      } else {
        ++pos_;
      }
    }
    return std::move(drawing_);
  }

 private:
  // The characters up to ";" or the next upper-case letter, keeping only digits, signs,
  // points and commas.
  std::string Parameter() {
    std::string parameter;
    // The ";" or the next letter is left unread. The Run loop's fallback branch then steps over a
    // ";".
    for (; pos_ < text_.size() && text_[pos_] != ';' && !IsUpper(text_[pos_]); ++pos_) {
      const char c = text_[pos_];
      if (IsDigit(c) || c == '-' || c == '+' || c == '.' || c == ',') parameter += c;
    }
    return parameter;
  }

  // The integer before the first ","; nothing when it has no digits.
  static std::optional<std::int64_t> LeadingInteger(const std::string& parameter) {
    // With no comma, find gives npos and substr keeps the whole string.
    const std::string head = parameter.substr(0, parameter.find(','));
    return Integer(head);
  }

  static std::optional<std::int64_t> Integer(const std::string& digits_with_sign) {
    std::int64_t value = 0;
    bool any = false, negative = false;
    for (std::size_t i = 0; i < digits_with_sign.size(); ++i) {
      const char c = digits_with_sign[i];
      // A sign counts only as the first character; anywhere else it makes the whole text
      // unreadable.
      if ((c == '-' || c == '+') && i == 0) {
        negative = c == '-';
      } else if (IsDigit(c)) {
        value = value * 10 + (c - '0');
        // This check runs after every digit, so value stays under 2^28 * 1000 and value * 10 + 9
        // cannot overflow 64 bits.
        if (value > kMaxHpglCoordinate * 1000) throw OutOfRange{};
        any = true;
      } else {
        return std::nullopt;
      }
    }
    if (!any) return std::nullopt;
    return negative ? -value : value;
  }

  // The integer part, then at most 5 decimals; a minus sign anywhere makes it negative.
  static std::optional<double> Decimal(const std::string& text) {
    const bool negative = text.find('-') != std::string::npos;
    const std::size_t point = text.find('.');
    std::string whole;
    for (const char c : text.substr(0, point)) {
      if (IsDigit(c)) whole += c;
    }
    double value = 0;
    if (!whole.empty()) {
      const std::optional<std::int64_t> integer = Integer(whole);
      if (!integer) return std::nullopt;
      value = static_cast<double>(*integer);
    } else if (point == std::string::npos) {
      return std::nullopt;
    }
    if (point != std::string::npos) {
      double unit = 0.1;
      int k = 0;
      for (std::size_t i = point + 1; i < text.size() && k < 5; ++i) {
        if (!IsDigit(text[i])) continue;
        value += (text[i] - '0') * unit;
        unit /= 10;
        ++k;
      }
    }
    return negative ? -value : value;
  }

  std::int32_t WidthPixels(double mm) const {
    const double pixels = mm * dpi_ * scale_ / kMmPerInch;
    if (!(pixels >= 0 && pixels < kMaxPenWidth)) throw OutOfRange{};
    // The width is truncated and then raised by one, so a width under one pixel still draws one
    // pixel wide. A negative or too-wide width refuses the file.
    return static_cast<std::int32_t>(Trunc(pixels)) + 1;
  }

  void LineType(const std::string& parameter) {
    constexpr std::array<std::int32_t, 9> kMap = {
        kSolid, kDot, kDash, kDash, kDash, kDashDot, kDashDot, kDashDotDot, kDashDotDot};
    const std::optional<std::int64_t> n = LeadingInteger(parameter);
    ChangePen(width_, n && *n >= 0 && *n <= 8 ? kMap[static_cast<std::size_t>(*n)] : kSolid);
  }

  void PenWidth(const std::string& parameter) {
    // An empty PW goes back to pen 1's width. One number sets the width of the current pen.
    // "width,pen" only stores the width, which takes effect at that pen's next SP.
    if (parameter.empty()) return ChangePen(pen_widths_[1], line_type_);
    const std::size_t comma = parameter.find(',');
    const std::optional<double> w = Decimal(parameter.substr(0, comma));
    if (!w) return;
    if (comma == std::string::npos) return ChangePen(WidthPixels(*w), line_type_);
    const std::optional<std::int64_t> n = LeadingInteger(parameter.substr(comma + 1));
    if (n && *n >= 0 && *n < kPenCount) {
      pen_widths_[static_cast<std::size_t>(*n)] = WidthPixels(*w);
    }
  }

  void SelectPen(const std::string& parameter) {
    if (parameter.empty()) return ChangePen(pen_widths_[1], line_type_);
    const std::optional<std::int64_t> n = LeadingInteger(parameter);
    // SP0 and an unreadable pen number are ignored, and pens outside 1..255 draw one pixel wide.
    if (!n || *n == 0) return;
    const std::int32_t width =
        *n > 0 && *n < kPenCount ? pen_widths_[static_cast<std::size_t>(*n)] : 1;
    ChangePen(width, line_type_);
  }

  void ChangePen(std::int32_t width, std::int32_t line_type) {
    // Only a real change adds an attribute, so pen commands that repeat the same pen add nothing.
    if (width == width_ && line_type == line_type_) return;
    width_ = width;
    line_type_ = line_type;
    AddPenAttribute(line_type_);
  }

  void AddPenAttribute(std::int32_t line_type) {
    TPoints attribute = PenAttribute({width_, line_type});
    T2DPoints& polylines = drawing_.Polylines;
    // A trailing polyline with fewer than two points is overwritten by the attribute, so a lone
    // point is dropped. The empty polyline pushed after it keeps later points out of the
    // attribute.
    if (!polylines.empty() && polylines.back().size() < 2 && !IsPenAttribute(polylines.back())) {
      polylines.back() = std::move(attribute);
    } else {
      polylines.push_back(std::move(attribute));
    }
    polylines.emplace_back();
    // WidestPen only grows: going back to a thinner pen leaves it as it was.
    drawing_.WidestPen = std::max(drawing_.WidestPen, width_);
  }

  void PenMove(bool pen_down) {
    T2DPoints& polylines = drawing_.Polylines;
    if (!pen_down || polylines.empty()) {
      // The first move adds a solid attribute at the current width. That attribute also supplies
      // the empty polyline the points go into.
      if (!started_) {
        started_ = true;
        AddPenAttribute(kSolid);
      } else {
        if (polylines.back().size() == 1 && !IsPenAttribute(polylines.back())) {
          // A polyline that got only one point is removed before the next one starts.
          polylines.pop_back();
        }
        polylines.emplace_back();
      }
    }
    ReadPoints();
  }

  // Alternating x and y values up to ";" or an upper-case letter. A number is only taken
  // when a character follows it, so the last number of a file without a terminator is
  // lost, and an x without its y adds no point.
  void ReadPoints() {
    bool have_x = false;
    std::int32_t x = 0;
    ReservePoints();
    while (pos_ < text_.size() && text_[pos_] != ';' && !IsUpper(text_[pos_])) {
      const char c = text_[pos_];
      if (!(IsDigit(c) || c == '-' || c == '+' || c == '.')) {
        ++pos_;
        continue;
      }
      // A sign or a point starts a number that goes on with digits only.
      std::string number;
      if (c == '-' || c == '+') number += c;
      ++pos_;
      if (IsDigit(c)) number += c;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) number += text_[pos_++];
      if (pos_ >= text_.size()) return;
      const std::optional<std::int64_t> value = Integer(number);
      // A sign on its own gives no value and is passed over.
      if (!value) continue;
      const std::int32_t pixels = Scaled(*value);
      if (!have_x) {
        x = pixels;
        have_x = true;
        // Bounds take in every x, even one whose y never follows.
        BoundX(x);
      } else {
        have_x = false;
        BoundY(pixels);
        drawing_.Polylines.back().push_back({x, pixels});
      }
    }
  }

  // Room for the points of the values ahead, at most one for every two separators and
  // one: a polyline of millions of points grown step by step costs more in page faults
  // than its reading.
  void ReservePoints() {
    std::size_t separators = 0;
    for (std::size_t i = pos_; i < text_.size() && text_[i] != ';' && !IsUpper(text_[i]); ++i) {
      // Example: "10,20,30,40;" holds 3 separators, so room is made for 3 / 2 + 1 = 2 more points.
      separators += text_[i] == ',' || text_[i] == ' ';
    }
    // Geometric growth still, for a polyline continued by many short commands.
    TPoints& polyline = drawing_.Polylines.back();
    const std::size_t needed = polyline.size() + separators / 2 + 1;
    if (needed > polyline.capacity()) polyline.reserve(std::max(needed, 2 * polyline.capacity()));
  }

  std::int32_t Scaled(std::int64_t value) const {
    const double pixels = static_cast<double>(value) * scale_;
    // A coordinate more than 2^28 pixels from zero after scaling refuses the whole file.
    if (!(std::fabs(pixels) <= static_cast<double>(kMaxHpglCoordinate))) throw OutOfRange{};
    return static_cast<std::int32_t>(Round(pixels));
  }

  void BoundX(std::int32_t v) {
    drawing_.Left = has_x_ ? std::min(drawing_.Left, v) : v;
    drawing_.Right = has_x_ ? std::max(drawing_.Right, v) : v;
    has_x_ = true;
  }
  void BoundY(std::int32_t v) {
    drawing_.Top = has_y_ ? std::min(drawing_.Top, v) : v;
    drawing_.Bottom = has_y_ ? std::max(drawing_.Bottom, v) : v;
    has_y_ = true;
    // Bounds count only once a y has been read after some x.
    drawing_.HasBounds = has_x_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  double scale_;
  std::int32_t dpi_;
  std::array<std::int32_t, kPenCount> pen_widths_{};
  std::int32_t width_ = 1;
  std::int32_t line_type_ = kSolid;
  bool started_ = false;
  bool has_x_ = false, has_y_ = false;
  HpglDrawing drawing_;
};

}  // namespace

bool IsPenAttribute(const TPoints& polyline) {
  return polyline.size() == 1 && polyline[0].X == kPenAttributeX;
}

// Example: width 14 and line type 2 are packed as 14 * 65536 + 2 = 917506, and PenOf gets 14 and 2
// back from it.
HpglPen PenOf(const TPoints& polyline) { return {polyline[0].Y / 65536, polyline[0].Y % 65536}; }

TPoints PenAttribute(HpglPen pen) { return {{kPenAttributeX, pen.Width * 65536 + pen.LineType}}; }

std::optional<HpglDrawing> ParseHpgl(std::string_view text, double scale, std::int32_t dpi) {
  // A scale that is not positive and finite, or a dpi that is not positive, gives no drawing
  // before any text is read.
  if (!(scale > 0) || !std::isfinite(scale) || dpi <= 0) return std::nullopt;
  try {
    return Parser(text, scale, dpi).Run();
  } catch (const OutOfRange&) {
    return std::nullopt;
  }
}

}  // namespace tessaroxa::jobcompiler
