// The settings of one engraving job. The library keeps a live copy that the host
// fills; each compile works on a snapshot of it, every queued job keeps its own copy
// and the laser-path reader fills one. It is copied by value and has no byte layout:
// files and exports never see it as a block of memory.
#pragma once

#include <array>
#include <cstdint>

namespace tessaroxa::jobcompiler {

// What the job is made of; the host's setting codes name the kinds.
enum TJobStyle : std::int32_t {
  kStyleRaster = 0,         // raster engraving
  kStyleCutOutlines = 1,    // cutting along the outlines of black areas
  kStyleCutDrawnLines = 2,  // cutting along the drawn lines
};

enum TSourceKind : std::int32_t {
  kSourceJobPicture = 24,
  kSourceHpglFile = 26,
};

inline constexpr std::size_t kJobNameLength = 32;  // UTF-16 units, the last one a terminator

struct TJobSettings {
  std::int32_t Style = kStyleRaster;
  std::int32_t SourceKind = 0;
  std::int32_t EngraveCount = 0;  // times the job is run
  std::int32_t LaserPower = 0;    // percent; passed along, no compiler reads it
  std::int32_t LocateMode = 0;    // reference point of the job at the origin, 0-8
  std::int32_t Rotate = 0;        // quarter turns, 0-3
  double Speed = 25.4;            // mm/s; the speed code may replace it
  std::int32_t Gear = 0;          // 1-4, set by the speed code
  std::int32_t Steps = 0;         // device steps per picture pixel
  bool Mirror = false;
  bool Grave = false;  // laser on black pixels when set, on white pixels when clear
  bool Unidirectional = false;
  bool SwapAxis = false;
  bool HandLocate = false;    // the job starts where the head stands
  bool CompilerMode = false;  // a new job joins the last queued one
  bool SendAfterCompile = false;
  bool EngraveToFile = false;  // the compile writes a laser-path file instead of queuing
  bool OutBoundsLine = false;  // keep the frame line of a plotter-file cut
  bool CuttingNearest = false;
  bool SmartSkipBlank = false;
  bool AutoUnlock = false;        // release the motors after the job instead of returning
  bool SlowMode = false;          // set by the speed code
  std::int32_t CuttingOrder = 0;  // 0-5
  double CuttingJoinGap = 0.0;    // mm
  double ScaleX = 1.0;            // plotter-file scale factors
  double ScaleY = 1.0;
  std::int32_t OffsetX = 0;  // job offset, steps
  std::int32_t OffsetY = 0;
  std::int32_t StartX = 0;  // device position of the origin when the job was compiled
  std::int32_t StartY = 0;
  std::int32_t EndX = 0;  // device position where a hand-located job ends
  std::int32_t EndY = 0;
  std::array<char16_t, kJobNameLength> JobName{};

  friend bool operator==(const TJobSettings&, const TJobSettings&) = default;
};

}  // namespace tessaroxa::jobcompiler
