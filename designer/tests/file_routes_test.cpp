/*
 * Checks, without any window, the routing functions that decide how a file is opened or saved.
 * OpenRouteFor takes the command that asked for a path, together with the path's extension in any
 * letter case, and gives an OpenRoute. DocumentRouteFor takes a document file's magic value and
 * gives a DocumentRoute. SaveRouteFor takes a window caption and gives a SaveRoute.
 */
#include "designer/file_routes.h"

#include <gtest/gtest.h>

#include "sealmodel/document_format.h"

namespace tessaroxa::designer {
namespace {

// Both inputs count: a .PNG goes to kPicture from FileOpen but to kDocumentElsePicture from
// FileOpenImage, and a dropped picture or text file is ignored.
TEST(FileRoutesTest, TheCommandAndTheExtensionChooseTheOpenRoute) {
  struct Case {
    OpenCommand command;
    const wchar_t* path;
    OpenRoute route;
  };
  const Case cases[] = {
      {OpenCommand::kFileOpen, L"C:\\a\\seal.PNG", OpenRoute::kPicture},
      {OpenCommand::kFileOpenImage, L"C:\\a\\seal.PNG", OpenRoute::kDocumentElsePicture},
      {OpenCommand::kFileOpen, L"C:\\a\\logo.yzi", OpenRoute::kPicture},
      {OpenCommand::kFileOpenImage, L"C:\\a\\logo.yzi", OpenRoute::kPicture},
      {OpenCommand::kFileOpenImage, L"C:\\a\\scan.jpeg", OpenRoute::kPicture},
      {OpenCommand::kFileOpen, L"C:\\a\\page.dyz", OpenRoute::kDocument},
      {OpenCommand::kFileOpen, L"C:\\a\\round.YZL", OpenRoute::kDocument},
      // Nothing names the kind: the contents decide.
      {OpenCommand::kFileOpen, L"C:\\a.b\\noextension", OpenRoute::kDocument},
      {OpenCommand::kListed, L"C:\\a\\export.png", OpenRoute::kDocument},
      {OpenCommand::kDropped, L"C:\\a\\page.DYZ", OpenRoute::kDocument},
      {OpenCommand::kDropped, L"C:\\a\\round.yzl", OpenRoute::kDocument},
      {OpenCommand::kDropped, L"C:\\a\\notes.txt", OpenRoute::kIgnored},
      {OpenCommand::kDropped, L"C:\\a\\logo.png", OpenRoute::kIgnored},
      {OpenCommand::kDropped, L"C:\\a.dyz\\noextension", OpenRoute::kIgnored},
  };
  // Only the file name's own extension counts, so a dot in a folder name, as in
  // C:\a.dyz\noextension, gives none.
  for (const Case& c : cases)
    EXPECT_EQ(OpenRouteFor(c.command, c.path), c.route) << static_cast<int>(c.command);
}

TEST(FileRoutesTest, TheMagicNotTheNameDecidesWhatADocumentFileOpensAs) {
  // A ".dyz" holding a seal file opens as a template; a ".YZL" holding a page as a page.
  EXPECT_EQ(DocumentRouteFor(sealmodel::kDocumentMagic), DocumentRoute::kPage);
  EXPECT_EQ(DocumentRouteFor(sealmodel::kSealFileMagic), DocumentRoute::kSealFile);
  // Every value but the two magic numbers is refused, zero included.
  EXPECT_EQ(DocumentRouteFor(0), DocumentRoute::kRefused);
  EXPECT_EQ(DocumentRouteFor(0x474E5089), DocumentRoute::kRefused);
}

TEST(FileRoutesTest, TheCaptionChoosesTheSaveRoute) {
  struct Case {
    const wchar_t* caption;
    SaveRoute route;
  };
  // Only a full path ending in .dyz or .png, in any case, is saved in place; a bare name such as
  // page.dyz, another extension or an empty caption all ask for a new name.
  const Case cases[] = {
      {L"C:\\seals\\page.dyz", SaveRoute::kDocument},
      {L"C:\\seals\\page.DYZ", SaveRoute::kDocument},
      {L"C:\\seals\\export.png", SaveRoute::kPicture},
      {L"C:\\seals\\EXPORT.Png", SaveRoute::kPicture},
      // Nothing would be written under this name: a new one is asked for.
      {L"C:\\seals\\page.bak", SaveRoute::kSaveAs},
      {L"C:\\seals.dyz\\page", SaveRoute::kSaveAs},
      {L"Document3", SaveRoute::kSaveAs},
      {L"page.dyz", SaveRoute::kSaveAs},
      {L"", SaveRoute::kSaveAs},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveRouteFor(c.caption), c.route) << c.caption;
}

}  // namespace
}  // namespace tessaroxa::designer
