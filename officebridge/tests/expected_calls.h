// What a fresh office program (no document open) must receive when a picture is
// placed into it: the call tables of the six targets, shared by the tests of the
// plans and of the COM glue.
#pragma once

#include <string>
#include <vector>

#include "officebridge/tests/fake_office.h"

namespace tessaroxa::officebridge::test_support {

// The picture's corner in the tables: 50 mm gives 142 points, 20 mm gives 57.
inline constexpr double kPictureXMm = 50;
inline constexpr double kPictureYMm = 20;
// The word processor's page margins: Left 142 - 90 = 52, Top 57 - 72 = -15.
inline constexpr double kWordLeftMargin = 90;
inline constexpr double kWordTopMargin = 72;

// No document, workbook, presentation or slide yet; margins as above.
void AnswerAsFreshOffice(FakeOfficeScript& script);

// The record of placing a transparent picture at (kPictureXMm, kPictureYMm).
std::vector<std::wstring> ExpectedPlacementCalls(int target, const std::wstring& file,
                                                 const std::wstring& program);

}  // namespace tessaroxa::officebridge::test_support
