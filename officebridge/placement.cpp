/*
 * Runs the automation sequences that place pictures. PlaceIntoOffice looks up the target and
 * acquires its program, then sets the caption and visibility and ensures a document. It then adds
 * the picture in the way the document kind needs and finishes the shape. SaveDocumentWithPictures
 * drives Word or WPS hidden: it sets the page, adds each picture, saves and quits. Nested objects
 * are reached by walking named properties with GetPath, and any automation failure arrives as an
 * exception that the two entry points turn into warning boxes.
 */
#include "officebridge/placement.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>

#include "officebridge/office_target.h"

namespace tessaroxa::officebridge {
namespace {

// Office automation constants.
constexpr std::int32_t kSendBehindText = 5;
constexpr std::int32_t kBringToFront = 1;
constexpr std::int32_t kLandscape = 1;
constexpr std::int32_t kPortrait = 0;
constexpr std::int32_t kOwnSize = -1;      // AddPicture width/height: the picture's own
constexpr std::int32_t kWhite = 0xFFFFFF;  // COLORREF
constexpr std::int32_t kFirstSlide = 1;
constexpr std::int32_t kTitleSlideLayout = 1;

struct Margins {
  double left = 0;
  double top = 0;
};

// Maps the kind to the program's collection of open documents; the trailing return is reached only
// for values outside the enum.
std::wstring_view DocumentCollection(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kText:
      return L"Documents";
    case DocumentKind::kSpreadsheet:
      return L"WorkBooks";
    case DocumentKind::kPresentation:
      return L"Presentations";
  }
  return L"Documents";
}

// Turns a null application into an AutomationError, so it takes the same catch path as any refused
// call.
AutomationObject& Require(const ObjectRef& app) {
  // An office program that could not be had fails at its first call.
  if (!app) throw AutomationError("no office application");
  return *app;
}

// Each name is read from the object the previous one answered, e.g. ActiveDocument then PageSetup;
// the intermediate object is dropped when object is reassigned, after the call that needed it. An
// empty list gives an empty ObjectRef.
ObjectRef GetPath(AutomationObject& from, std::initializer_list<std::wstring_view> names) {
  ObjectRef object;
  AutomationObject* current = &from;
  for (std::wstring_view name : names) {
    object = GetChild(*current, name);
    current = object.get();
  }
  return object;
}

void EnsureOneDocument(AutomationObject& app, DocumentKind kind) {
  ObjectRef documents = GetChild(app, DocumentCollection(kind));
  // A document is added only when none is open, so an open active document receives the picture.
  if (AsInt(documents->Get(L"Count")) == 0) documents->Call(L"Add", {});
}

void SetUpApplication(AutomationObject& app, const OfficeTarget& target,
                      std::wstring_view program_name) {
  app.Put(L"Caption", ApplicationCaption(target, program_name));
  app.Put(L"Visible", true);
  // Activate is called only for text and presentation programs; the document ensured next lets the
  // later Active... paths answer.
  if (target.kind != DocumentKind::kSpreadsheet) app.Call(L"Activate", {});
  EnsureOneDocument(app, target.kind);
}

// Shapes of a text document are placed from the page margins; only the Microsoft
// word processor is asked for them.
Margins ReadMargins(AutomationObject& app, const OfficeTarget& target) {
  // Kingsoft targets get zero margins, so their shapes are placed at the raw page coordinates.
  if (!target.is_microsoft) return {};
  ObjectRef setup = GetPath(app, {L"ActiveDocument", L"PageSetup"});
  return {AsDouble(setup->Get(L"LeftMargin")), AsDouble(setup->Get(L"TopMargin"))};
}

ObjectRef AddToTextDocument(AutomationObject& app, const std::wstring& file, double x_mm,
                            double y_mm, const Margins& margins) {
  ObjectRef shapes = GetPath(app, {L"ActiveDocument", L"Shapes"});
  ObjectRef shape =
      AsObject(shapes->Call(L"AddPicture", {{L"", file},
                                            {L"LinkToFile", false},
                                            {L"SaveWithDocument", true},
                                            {L"Left", MmToOfficePoints(x_mm) - margins.left},
                                            {L"Top", MmToOfficePoints(y_mm) - margins.top}}));
  // The new shape goes behind the text.
  shape->Call(L"ZOrder", {{L"", kSendBehindText}});
  return shape;
}

ObjectRef AddInOwnSize(AutomationObject& shapes, const std::wstring& file, double x_mm,
                       double y_mm) {
  // Unlike the text-document call, every argument is positional: file, not linked, saved with the
  // document, left and top in points, then -1 for both width and height.
  return AsObject(shapes.Call(L"AddPicture", {{L"", file},
                                              {L"", false},
                                              {L"", true},
                                              {L"", MmToOfficePoints(x_mm)},
                                              {L"", MmToOfficePoints(y_mm)},
                                              {L"", kOwnSize},
                                              {L"", kOwnSize}}));
}

ObjectRef AddToSpreadsheet(AutomationObject& app, const std::wstring& file, double x_mm,
                           double y_mm) {
  // Pictures go to the active sheet of the active workbook.
  ObjectRef shapes = GetPath(app, {L"ActiveWorkBook", L"ActiveSheet", L"Shapes"});
  return AddInOwnSize(*shapes, file, x_mm, y_mm);
}

ObjectRef AddToPresentation(AutomationObject& app, const OfficeTarget& target,
                            const std::wstring& file, double x_mm, double y_mm) {
  ObjectRef slides = GetPath(app, {L"ActivePresentation", L"Slides"});
  // An empty presentation gets slide 1 with the title layout, so there is a slide for the picture.
  if (AsInt(slides->Get(L"Count")) == 0) {
    slides->Call(L"Add", {{L"", kFirstSlide}, {L"", kTitleSlideLayout}});
  }
  // The shapes come from the slide range selected in the active window, not from a fixed slide
  // index.
  ObjectRef shapes = GetPath(app, {L"ActiveWindow", L"Selection", L"SlideRange", L"Shapes"});
  ObjectRef shape = AddInOwnSize(*shapes, file, x_mm, y_mm);
  // Only the Microsoft program is asked to bring the shape to the front.
  if (target.is_microsoft) shape->Call(L"ZOrder", {{L"", kBringToFront}});
  return shape;
}

void FinishShape(AutomationObject& shape, bool transparent) {
  // With transparency, white is set as the colour to drop; the shape is selected in either case.
  if (transparent) {
    ObjectRef format = GetChild(shape, L"PictureFormat");
    format->Put(L"TransparentBackground", true);
    format->Put(L"TransparencyColor", kWhite);
  }
  shape.Call(L"Select", {});
}

void PlacePicture(AutomationObject& app, const OfficeTarget& target, std::wstring_view program,
                  const std::wstring& file, bool transparent, double x_mm, double y_mm) {
  SetUpApplication(app, target, program);
  ObjectRef shape;
  switch (target.kind) {
    case DocumentKind::kText:
      shape = AddToTextDocument(app, file, x_mm, y_mm, ReadMargins(app, target));
      break;
    case DocumentKind::kSpreadsheet:
      shape = AddToSpreadsheet(app, file, x_mm, y_mm);
      break;
    case DocumentKind::kPresentation:
      shape = AddToPresentation(app, target, file, x_mm, y_mm);
      // Kingsoft's presentation program has no transparent picture background.
      if (!target.is_microsoft) transparent = false;
      break;
  }
  // Every branch of the switch sets shape; a failing step throws before this line is reached.
  FinishShape(*shape, transparent);
}

void Report(BridgeServices& services, const std::wstring& text) {
  // Warn's result is ignored, because no further way to report remains.
  services.Warn(kMessageCaption, text);
}

void SetUpPage(AutomationObject& app, const PageLayout& page) {
  ObjectRef setup = GetPath(app, {L"ActiveDocument", L"PageSetup"});
  // Landscape only when the width strictly exceeds the height; a square page stays portrait.
  setup->Put(L"Orientation", page.width > page.height ? kLandscape : kPortrait);
  setup->Put(L"PageWidth", MmToOfficePoints(page.width));
  setup->Put(L"PageHeight", MmToOfficePoints(page.height));
  setup->Put(L"LeftMargin", MmToOfficePoints(page.left_margin));
  setup->Put(L"TopMargin", MmToOfficePoints(page.top_margin));
  setup->Put(L"RightMargin", MmToOfficePoints(page.right_margin));
  setup->Put(L"BottomMargin", MmToOfficePoints(page.bottom_margin));
}

// Each picture that the program refuses is reported and skipped; the others go on.
void PlaceEach(BridgeServices& services, AutomationObject& app, const OfficeTarget& target,
               const std::vector<PicturePlacement>& pictures) {
  // Margins are read once, after SetUpPage has written them, and are shared by every picture.
  const Margins margins = ReadMargins(app, target);
  for (const PicturePlacement& picture : pictures) {
    try {
      ObjectRef shape = AddToTextDocument(app, picture.file, picture.x_mm, picture.y_mm, margins);
      // Pictures in a saved document are always made transparent.
      FinishShape(*shape, true);
    } catch (const std::exception&) {
      // The refused picture's file is removed at once; the caller removes every file again at the
      // end.
      services.RemoveFile(picture.file);
      // If the box cannot be shown, throwing ends the loop, so the caller skips SaveAs, marks the
      // run failed and shows the not-installed message.
      if (!services.Warn(kMessageCaption, RefusedMessage(target))) {
        throw AutomationError("the refusal could not be reported");
      }
    }
  }
}

void QuitQuietly(ObjectRef& app) {
  if (!app) return;
  // The document is saved or the failure reported already; a program that will not
  // quit has nothing more to tell.
  try {
    app->Call(L"Quit", {});
  } catch (const std::exception&) {
  }
  // The application reference is released here, before the caller deletes the picture files.
  app.reset();
}

}  // namespace

void PlaceIntoOffice(BridgeServices& services, const std::wstring& image_file, bool transparent,
                     double x_mm, double y_mm, int target_value) {
  const std::optional<OfficeTarget> target = FindTarget(target_value);
  // An unknown target or a missing file returns without deleting anything or showing a box.
  if (!target || !services.FileExists(image_file)) return;
  try {
    // A null result is turned into an AutomationError by Require on the next line.
    ObjectRef app = services.AcquireApplication(ProgId(*target));
    PlacePicture(Require(app), *target, services.ProgramName(), image_file, transparent, x_mm,
                 y_mm);
  } catch (const std::exception&) {
    // The file is removed before the box and again after it; the second removal finds nothing.
    services.RemoveFile(image_file);
    // The refusal text is tried first; only when that box cannot be shown is the not-installed
    // text tried, and its result is ignored.
    if (!services.Warn(kMessageCaption, RefusedMessage(*target))) {
      Report(services, NotInstalledMessage(*target));
    }
  }
  services.RemoveFile(image_file);
}

void SaveDocumentWithPictures(BridgeServices& services, bool use_wps,
                              const std::wstring& document_file, const PageLayout& page,
                              const std::vector<PicturePlacement>& pictures) {
  // The dereference holds because targets 0 and 3 are always in the table.
  const OfficeTarget target = *FindTarget(use_wps ? kWpsTarget : kWordTarget);
  bool failed = false;
  ObjectRef app;
  try {
    app = services.AcquireApplication(ProgId(target));
    AutomationObject& application = Require(app);
    // The program stays hidden while the document is built.
    application.Put(L"Visible", false);
    EnsureOneDocument(application, DocumentKind::kText);
    SetUpPage(application, page);
    PlaceEach(services, application, target, pictures);
    GetChild(application, L"ActiveDocument")->Call(L"SaveAs", {{L"", document_file}});
  } catch (const std::exception&) {
    failed = true;
  }
  // Quit runs after success and failure alike, before the files are deleted and any failure is
  // reported.
  QuitQuietly(app);
  for (const PicturePlacement& picture : pictures) services.RemoveFile(picture.file);
  // Any failure in acquiring, setting up, placing or saving gives the same not-installed message.
  if (failed) Report(services, NotInstalledMessage(target));
}

}  // namespace tessaroxa::officebridge
