// Every label of the dialogs and forms that read their texts from a language pack: the
// control, the pack key it shows, and words each shipped pack's text for that key must
// hold so that the label says what the control does. The packs are checked against it
// natively; the window tests of each dialog check, against a pack of marker texts, that
// the built dialog puts each key on its control. A label whose text tells another story
// than its control's effect (a box saying "Mirrored" that writes the negative bit) is
// caught on both sides.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessaroxa::test_support {

// How a control shows its key's text.
enum class LabelShows {
  // A kText row passes only when the control's whole text equals the marker exactly: nothing is
  // stripped or cut, so a line break, a trailing blank or an appended value makes the row fail.
  kText,     // the whole text
  // For a kLeading row the check first erases every '\r' from the shown text and then keeps only
  // as many characters as the marker has. For example, the marker L"EXPORT_IMAGE#19" has 15
  // characters, so a label showing "EXPORT_IMAGE#19  96 dpi" is cut back to the marker and passes.
  // A text shorter than the marker is kept whole and fails. A '\n' is not erased, so a newline
  // inside the first marker-length characters still fails the row.
  kLeading,  // the text, then more (a value, a target's name); line breaks put in aside
};

// One row of the table. Rows are brace-initialised aggregates, so a row written with six values
// keeps the default `shows` of kText.
struct DialogLabel {
  // DialogLabelsOf matches this by exact equality, so "TfrmPassword.entry", "TfrmPassword.change"
  // and "TfrmPassword.set" are three separate forms. A window test must pass the full dotted name
  // to select that variant's rows.
  std::string_view form;     // the dialog or form, as its window test names it
  // The window test's ShownLabels map is searched by this exact name. A dotted suffix such as
  // ".label", ".unit" or ".printer" is just part of the name: nothing here splits it or reads its
  // meaning.
  std::string_view control;  // the control, or "caption", or "Control.label"/"Control.unit"
  // Becomes the first half of the marker. Each char is widened one to one into a wchar_t, which
  // gives the same text only because every section name in the table is plain ASCII.
  std::string_view section;  // of the language pack
  // Written after the '#' by std::to_wstring, with no padding, so key 7 of "PASSWORD_WND" gives
  // L"PASSWORD_WND#7". Within a form the keys need not be consecutive or in order; the entry form,
  // for example, lists 1, 2, 4, 5, 6, 18, 19 and then 3.
  int key;
  // ExpectEveryLabelShowsItsKey never reads this field. The marker check uses only form, control,
  // section, key and shows.
  std::string_view english;     // words the English text holds (case and "&" aside)
  // A char16_t view, so the literal holds UTF-16 code units. Like `english`, the marker check in
  // this file does not read it.
  std::u16string_view chinese;  // words the Simplified Chinese text holds
  // The default lets most rows leave this out. Only rows whose control appends a value or a name
  // after the pack text set kLeading.
  LabelShows shows = LabelShows::kText;
};

// A short alias so that rows can write kLeading as their seventh value without qualifying it by
// the enum's name.
inline constexpr LabelShows kLeading = LabelShows::kLeading;

// clang-format off
inline const std::vector<DialogLabel>& DialogLabels() {
  // A function-local static, so the vector is built once, on the first call, with initialisation
  // that C++ makes thread-safe. Every later call returns the same object, and the row order below
  // is the order DialogLabelsOf keeps.
  static const std::vector<DialogLabel> table{
      // The export dialog: the boxes write mirror, negative, clipboard and anti-aliasing.
      {"TfrmExport", "caption", "EXPORT_IMAGE", 0, "export", u"导出"},
      {"TfrmExport", "Tile1", "EXPORT_IMAGE", 1, "picture", u"图片"},
      {"TfrmExport", "Edit1.label", "EXPORT_IMAGE", 2, "resolution", u"分辨率"},
      {"TfrmExport", "Edit2.label", "EXPORT_IMAGE", 3, "angle", u"角度"},
      {"TfrmExport", "Edit2.unit", "EXPORT_IMAGE", 4, "°", u"°"},
      {"TfrmExport", "Box1", "EXPORT_IMAGE", 5, "mirror", u"镜像"},
      {"TfrmExport", "Box2", "EXPORT_IMAGE", 6, "negative", u"负片"},
      {"TfrmExport", "Box3", "EXPORT_IMAGE", 7, "clipboard", u"剪贴板"},
      {"TfrmExport", "Box4", "EXPORT_IMAGE", 8, "anti-alias", u"抗锯齿"},
      {"TfrmExport", "Box5", "EXPORT_IMAGE", 9, "noise", u"噪点"},
      {"TfrmExport", "Edit3.label", "EXPORT_IMAGE", 10, "noise", u"噪点"},
      {"TfrmExport", "List0", "EXPORT_IMAGE", 11, "bmp", u"bmp"},
      {"TfrmExport", "List1", "EXPORT_IMAGE", 12, "jpg", u"jpg"},
      {"TfrmExport", "List2", "EXPORT_IMAGE", 13, "gif", u"gif"},
      {"TfrmExport", "List3", "EXPORT_IMAGE", 14, "emf", u"emf"},
      {"TfrmExport", "List4", "EXPORT_IMAGE", 15, "tif", u"tif"},
      {"TfrmExport", "List5", "EXPORT_IMAGE", 16, "png", u"png"},
      {"TfrmExport", "List6", "EXPORT_IMAGE", 17, "pcx", u"pcx"},
      {"TfrmExport", "Tile2", "EXPORT_IMAGE", 18, "output", u"输出"},
      {"TfrmExport", "Lbl1", "EXPORT_IMAGE", 19, "screen resolution", u"屏幕分辨率", kLeading},
      {"TfrmExport", "Lbl2.printer", "EXPORT_IMAGE", 20, "printer resolution", u"打印机分辨率", kLeading},
      {"TfrmExport", "Lbl2.noPrinter", "EXPORT_IMAGE", 21, "no printer", u"没有安装打印机", kLeading},
      {"TfrmExport", "Lbl3", "EXPORT_IMAGE", 22, "resolution", u"分辨率", kLeading},
      {"TfrmExport", "Lbl4", "EXPORT_IMAGE", 23, "transparen", u"透明", kLeading},
      {"TfrmExport", "Button1", "EXPORT_IMAGE", 24, "ok", u"确定"},
      {"TfrmExport", "Button2", "EXPORT_IMAGE", 25, "cancel", u"取消"},

      // The send-to-office dialog: transparent, mirror, PNG (else BMP), negative, noise,
      // and not showing itself again.
      {"TfrmSendOffice", "caption", "DOCBRIDGE", 0, "send", u"发送", kLeading},
      {"TfrmSendOffice", "Tile1", "DOCBRIDGE", 1, "picture", u"图片"},
      {"TfrmSendOffice", "Edit1.label", "DOCBRIDGE", 2, "resolution", u"分辨率"},
      {"TfrmSendOffice", "Edit2.label", "DOCBRIDGE", 3, "angle", u"角度"},
      {"TfrmSendOffice", "Edit2.unit", "DOCBRIDGE", 4, "°", u"°"},
      {"TfrmSendOffice", "Box1", "DOCBRIDGE", 5, "transparent", u"透明"},
      {"TfrmSendOffice", "Box2", "DOCBRIDGE", 6, "mirror", u"镜像"},
      {"TfrmSendOffice", "Box3", "DOCBRIDGE", 7, "png", u"PNG"},
      {"TfrmSendOffice", "Box4", "DOCBRIDGE", 8, "negative", u"负片"},
      {"TfrmSendOffice", "Box5", "DOCBRIDGE", 9, "noise", u"噪点"},
      {"TfrmSendOffice", "Edit3.label", "DOCBRIDGE", 10, "noise", u"噪点"},
      {"TfrmSendOffice", "Box6", "DOCBRIDGE", 11, "not show", u"不再显示"},
      {"TfrmSendOffice", "Tile2", "DOCBRIDGE", 12, "placement", u"放置"},
      {"TfrmSendOffice", "Lbl1", "DOCBRIDGE", 13, "screen resolution", u"屏幕分辨率", kLeading},
      {"TfrmSendOffice", "Lbl2.printer", "DOCBRIDGE", 14, "printer resolution", u"打印机分辨率", kLeading},
      {"TfrmSendOffice", "Lbl2.noPrinter", "DOCBRIDGE", 15, "no printer", u"没有安装打印机", kLeading},
      {"TfrmSendOffice", "Lbl3", "DOCBRIDGE", 16, "on the page", u"页面上的位置", kLeading},
      {"TfrmSendOffice", "Button1", "DOCBRIDGE", 17, "ok", u"确定"},
      {"TfrmSendOffice", "Button2", "DOCBRIDGE", 18, "cancel", u"取消"},

      // The print setup dialog: positive (not negative), mirrored, vector, to an EMF file.
      {"TfrmPrintSetup", "Tile1", "PRINT_SETUP", 0, "print", u"打印"},
      {"TfrmPrintSetup", "Box1", "PRINT_SETUP", 1, "positive", u"正片"},
      {"TfrmPrintSetup", "Box2", "PRINT_SETUP", 2, "mirror", u"镜像"},
      {"TfrmPrintSetup", "Box3", "PRINT_SETUP", 3, "vector", u"矢量"},
      {"TfrmPrintSetup", "Box4", "PRINT_SETUP", 4, "emf file", u"EMF 文件"},
      {"TfrmPrintSetup", "Edit1.label", "PRINT_SETUP", 5, "copies", u"份数"},
      {"TfrmPrintSetup", "Edit1.unit", "PRINT_SETUP", 6, "copies", u"份"},
      {"TfrmPrintSetup", "Tile2", "PRINT_SETUP", 7, "output", u"输出"},
      {"TfrmPrintSetup", "Button1", "PRINT_SETUP", 8, "ok", u"确定"},
      {"TfrmPrintSetup", "Button2", "PRINT_SETUP", 9, "cancel", u"取消"},
      {"TfrmPrintSetup", "Lbl1.printer", "PRINT_SETUP", 10, "printer resolution", u"打印机分辨率", kLeading},
      {"TfrmPrintSetup", "Lbl1.noPrinter", "PRINT_SETUP", 11, "no printer", u"没有安装打印机"},

      // The start-up password dialog, asking for the password at start.
      {"TfrmPassword.entry", "Edit1.label", "PASSWORD_WND", 1, "password", u"密码"},
      {"TfrmPassword.entry", "HintLbl", "PASSWORD_WND", 2, "enter", u"输入"},
      {"TfrmPassword.entry", "Info1", "PASSWORD_WND", 4, "password", u"密码"},
      {"TfrmPassword.entry", "Info2", "PASSWORD_WND", 5, "case", u"大小写"},
      {"TfrmPassword.entry", "Info3", "PASSWORD_WND", 6, "ask", u"询问"},
      {"TfrmPassword.entry", "Button1", "PASSWORD_WND", 18, "ok", u"确定"},
      {"TfrmPassword.entry", "Button2", "PASSWORD_WND", 19, "cancel", u"取消"},
      {"TfrmPassword.entry", "HintLbl.wrong", "PASSWORD_WND", 3, "wrong", u"错误"},
      // ... and changing it, with no password set yet.
      {"TfrmPassword.change", "caption", "PASSWORD_WND", 7, "password", u"密码"},
      {"TfrmPassword.change", "Edit1.label", "PASSWORD_WND", 8, "current", u"当前密码"},
      {"TfrmPassword.change", "Edit2.label", "PASSWORD_WND", 9, "new password", u"新密码"},
      {"TfrmPassword.change", "Edit3.label", "PASSWORD_WND", 10, "again", u"再次"},
      {"TfrmPassword.change", "Edit1", "PASSWORD_WND", 11, "no password", u"未设置密码"},
      {"TfrmPassword.change", "HintLbl", "PASSWORD_WND", 12, "remove", u"取消密码"},
      {"TfrmPassword.change", "Info1", "PASSWORD_WND", 15, "every start", u"每次启动"},
      {"TfrmPassword.change", "Info2", "PASSWORD_WND", 16, "others", u"他人"},
      {"TfrmPassword.change", "Info3", "PASSWORD_WND", 17, "forgotten", u"忘记"},
      {"TfrmPassword.change", "HintLbl.differ", "PASSWORD_WND", 14, "differ", u"不一致"},
      {"TfrmPassword.change", "Button1", "PASSWORD_WND", 18, "ok", u"确定"},
      {"TfrmPassword.change", "Button2", "PASSWORD_WND", 19, "cancel", u"取消"},
      {"TfrmPassword.set", "HintLbl.wrong", "PASSWORD_WND", 13, "current password", u"当前密码"},

      // The about box: each caption stands before its value (mail, messenger, telephone,
      // web address).
      {"TAboutBox", "Lbl1", "ABOUT_BOX", 0, "seal", u"印章"},
      {"TAboutBox", "Lbl3", "ABOUT_BOX", 1, "rights", u"权利"},
      {"TAboutBox", "Lbl6", "ABOUT_BOX", 2, "mail", u"邮箱"},
      {"TAboutBox", "Lbl8", "ABOUT_BOX", 3, "messenger", u"QQ"},
      {"TAboutBox", "Lbl10", "ABOUT_BOX", 4, "telephone", u"电话"},
      {"TAboutBox", "Lbl12", "ABOUT_BOX", 5, "web", u"网站"},

      // The help window: each topic label opens the page of its number.
      {"TfrmHelp", "LL", "HELP_WINDOW", 1, "topics", u"主题"},
      {"TfrmHelp", "L0", "HELP_WINDOW", 2, "getting started", u"入门"},
      {"TfrmHelp", "L1", "HELP_WINDOW", 3, "seal", u"印章"},
      {"TfrmHelp", "L2", "HELP_WINDOW", 4, "texts", u"文字"},
      {"TfrmHelp", "L3", "HELP_WINDOW", 5, "shapes", u"形状"},
      {"TfrmHelp", "L4", "HELP_WINDOW", 6, "pictures", u"图片"},
      {"TfrmHelp", "L5", "HELP_WINDOW", 7, "fingerprint", u"指纹"},
      {"TfrmHelp", "L6", "HELP_WINDOW", 8, "engraving", u"雕刻"},
      {"TfrmHelp", "L7", "HELP_WINDOW", 9, "engraver settings", u"雕刻机设置"},
      {"TfrmHelp", "L8", "HELP_WINDOW", 10, "keyboard", u"键盘"},
      {"TfrmHelp", "L9", "HELP_WINDOW", 11, "files", u"文件"},
      {"TfrmHelp", "La", "HELP_WINDOW", 12, "printing", u"打印"},
      {"TfrmHelp", "Lb", "HELP_WINDOW", 13, "office", u"Office"},
      {"TfrmHelp", "Lc", "HELP_WINDOW", 14, "shortcuts", u"快捷键"},

      // The plug-in's rotary attachment dialog.
      {"TfrmRotary", "caption", "ROTARY_FIXTURE", 0, "rotary", u"旋转轴"},
      {"TfrmRotary", "Combo.label", "ROTARY_FIXTURE", 1, "attachment", u"旋转轴"},
      {"TfrmRotary", "Combo0", "ROTARY_FIXTURE", 2, "pulses per revolution", u"每转脉冲数"},
      {"TfrmRotary", "Combo1", "ROTARY_FIXTURE", 3, "ratio", u"脉冲比"},
      {"TfrmRotary", "vEdt1.label", "ROTARY_FIXTURE", 4, "pulses per revolution", u"每转脉冲数"},
      {"TfrmRotary", "vEdt1.ratioLabel", "ROTARY_FIXTURE", 5, "ratio", u"脉冲比"},
      {"TfrmRotary", "vEdt2.label", "ROTARY_FIXTURE", 6, "diameter", u"直径"},
      {"TfrmRotary", "vEdt3.label", "ROTARY_FIXTURE", 7, "circumference", u"周长"},
      {"TfrmRotary", "Label1", "ROTARY_FIXTURE", 8, "resolution", u"分辨率"},
      {"TfrmRotary", "ckBox1", "ROTARY_FIXTURE", 9, "one full turn", u"一周"},
      {"TfrmRotary", "Btn1", "ROTARY_FIXTURE", 10, "ok", u"确定"},
      {"TfrmRotary", "Btn2", "ROTARY_FIXTURE", 11, "cancel", u"取消"},

      // The plug-in's hardware settings dialog.
      {"TfrmHardSetting", "caption", "ENGRAVER_INI", 0, "hardware", u"硬件"},
      {"TfrmHardSetting", "Combo.label", "ENGRAVER_INI", 8, "board", u"主板"},
      {"TfrmHardSetting", "vEdt1.label", "ENGRAVER_INI", 9, "corner speed", u"拐角速度"},
      {"TfrmHardSetting", "vEdt2.label", "ENGRAVER_INI", 10, "resolution", u"分辨率"},
      {"TfrmHardSetting", "vEdt3.label", "ENGRAVER_INI", 11, "highest speed", u"最高速度"},
      {"TfrmHardSetting", "Combo1.label", "ENGRAVER_INI", 12, "origin", u"原点"},
      {"TfrmHardSetting", "Combo1.0", "ENGRAVER_INI", 13, "top left", u"左上"},
      {"TfrmHardSetting", "Combo1.1", "ENGRAVER_INI", 14, "top right", u"右上"},
      {"TfrmHardSetting", "Combo1.2", "ENGRAVER_INI", 15, "bottom left", u"左下"},
      {"TfrmHardSetting", "Combo1.3", "ENGRAVER_INI", 16, "bottom right", u"右下"},
      {"TfrmHardSetting", "ckBox1", "ENGRAVER_INI", 17, "vertical laser head", u"激光头竖向"},
      {"TfrmHardSetting", "vEdt4.label", "ENGRAVER_INI", 18, "origin x", u"原点 X"},
      {"TfrmHardSetting", "vEdt5.label", "ENGRAVER_INI", 19, "origin y", u"原点 Y"},
      {"TfrmHardSetting", "vEdt6.label", "ENGRAVER_INI", 20, "width", u"宽度"},
      {"TfrmHardSetting", "vEdt7.label", "ENGRAVER_INI", 21, "height", u"高度"},
      {"TfrmHardSetting", "Combo2.label", "ENGRAVER_INI", 23, "priority", u"优先级"},
      {"TfrmHardSetting", "vEdt8.label", "ENGRAVER_INI", 30, "backlash", u"反向间隙"},
      {"TfrmHardSetting", "vEdt9.label", "ENGRAVER_INI", 32, "x rail", u"X 导轨"},
      {"TfrmHardSetting", "vEdt10.label", "ENGRAVER_INI", 33, "y rail", u"Y 导轨"},
      {"TfrmHardSetting", "vEdt11.label", "ENGRAVER_INI", 34, "run-in count", u"磨合次数"},
      {"TfrmHardSetting", "vEdt12.label", "ENGRAVER_INI", 36, "run-in speed", u"磨合速度"},
      {"TfrmHardSetting", "ckBox3", "ENGRAVER_INI", 37, "y rail", u"Y 导轨"},
      {"TfrmHardSetting", "Btn1", "ENGRAVER_INI", 38, "adjustment pattern", u"校准图案"},
      {"TfrmHardSetting", "Btn2", "ENGRAVER_INI", 39, "run in", u"磨合"},
      {"TfrmHardSetting", "Btn3", "ENGRAVER_INI", 40, "stop", u"停止"},
      {"TfrmHardSetting", "Btn4", "ENGRAVER_INI", 41, "apply", u"应用"},
      {"TfrmHardSetting", "Btn5", "ENGRAVER_INI", 42, "ok", u"确定"},
      {"TfrmHardSetting", "Btn6", "ENGRAVER_INI", 43, "cancel", u"取消"},
      {"TfrmHardSetting", "ckBox2", "ENGRAVER_INI", 44, "anti-disturb", u"抗干扰"},

      // The plug-in's engrave dialog: its boxes and buttons.
      {"TfrmEngrave", "ckBox1", "ENGRAVE_FORM", 7, "laser-path file", u"激光路径文件"},
      {"TfrmEngrave", "Combo3.label", "ENGRAVE_FORM", 10, "rotation", u"旋转"},
      {"TfrmEngrave", "ckBox2", "ENGRAVE_FORM", 11, "mirror", u"镜像"},
      {"TfrmEngrave", "Combo4.label", "ENGRAVE_FORM", 16, "style", u"方式"},
      {"TfrmEngrave", "ckBox3.raster", "ENGRAVE_FORM", 20, "black", u"黑色"},
      {"TfrmEngrave", "ckBox3.cutting", "ENGRAVE_FORM", 21, "nearest", u"就近"},
      {"TfrmEngrave", "vEdt1.label", "ENGRAVE_FORM", 22, "speed", u"速度"},
      {"TfrmEngrave", "vEdt2.label", "ENGRAVE_FORM", 23, "frame margin", u"边框间距"},
      {"TfrmEngrave", "Combo5.label", "ENGRAVE_FORM", 24, "frame", u"定位框"},
      {"TfrmEngrave", "Combo6.label", "ENGRAVE_FORM", 25, "reference point", u"参考点"},
      {"TfrmEngrave", "vEdt3.label", "ENGRAVE_FORM", 26, "origin x", u"原点 X"},
      {"TfrmEngrave", "vEdt4.label", "ENGRAVE_FORM", 27, "origin y", u"原点 Y"},
      {"TfrmEngrave", "ckBox4", "ENGRAVE_FORM", 28, "at the head", u"当前位置"},
      {"TfrmEngrave", "Btn0", "ENGRAVE_FORM", 29, "release", u"释放"},
      {"TfrmEngrave", "vEdt5.label", "ENGRAVE_FORM", 33, "pixel step", u"像素步距"},
      {"TfrmEngrave", "vEdt6.label", "ENGRAVE_FORM", 35, "repeat", u"重复"},
      {"TfrmEngrave", "vEdt7.label", "ENGRAVE_FORM", 37, "laser power", u"激光功率"},
      {"TfrmEngrave", "ckBox8", "ENGRAVE_FORM", 38, "frame line", u"边框线"},
      {"TfrmEngrave", "vEdt8.label", "ENGRAVE_FORM", 40, "jog step", u"点动步长"},
      {"TfrmEngrave", "Btn1", "ENGRAVE_FORM", 41, "left", u"左"},
      {"TfrmEngrave", "Btn2", "ENGRAVE_FORM", 42, "right", u"右"},
      {"TfrmEngrave", "Btn3", "ENGRAVE_FORM", 43, "up", u"上"},
      {"TfrmEngrave", "Btn4", "ENGRAVE_FORM", 44, "down", u"下"},
      {"TfrmEngrave", "Btn5", "ENGRAVE_FORM", 45, "hardware", u"硬件"},
      {"TfrmEngrave", "Btn6", "ENGRAVE_FORM", 46, "engrave", u"雕刻"},
      {"TfrmEngrave", "Btn7", "ENGRAVE_FORM", 47, "cancel", u"取消"},
      {"TfrmEngrave", "Btn8", "ENGRAVE_FORM", 48, "frame", u"边框"},
      {"TfrmEngrave", "Btn9", "ENGRAVE_FORM", 49, "sets", u"参数组"},
      {"TfrmEngrave", "Btn10", "ENGRAVE_FORM", 50, "save set", u"保存参数组"},
      {"TfrmEngrave", "Btn11", "ENGRAVE_FORM", 51, "origin", u"原点"},
      {"TfrmEngrave", "Btn12", "ENGRAVE_FORM", 52, "add", u"加入"},
      {"TfrmEngrave", "ckBox5", "ENGRAVE_FORM", 53, "at once", u"立即"},
      {"TfrmEngrave", "Btn13", "ENGRAVE_FORM", 54, "stop", u"停止"},
      {"TfrmEngrave", "ckBox6", "ENGRAVE_FORM", 56, "one direction", u"单向"},
      {"TfrmEngrave", "ckBox7", "ENGRAVE_FORM", 57, "swap", u"交换"},
      {"TfrmEngrave", "vEdt2.cuttingLabel", "ENGRAVE_FORM", 76, "join gap", u"连接间隙"},
      {"TfrmEngrave", "Btn16", "ENGRAVE_FORM", 77, "rotary", u"旋转轴"},
      {"TfrmEngrave", "ckBox9", "ENGRAVE_FORM", 78, "rotary", u"旋转轴"},

      // The designer's main window: the ten menus, then every action (the pause action
      // shows the first of its three captions).
      {"TfrmMain", "menu0", "MAIN_FORM", 0, "file", u"文件"},
      {"TfrmMain", "menu1", "MAIN_FORM", 1, "edit", u"编辑"},
      {"TfrmMain", "menu2", "MAIN_FORM", 2, "arrange", u"排列"},
      {"TfrmMain", "menu3", "MAIN_FORM", 3, "settings", u"设置"},
      {"TfrmMain", "menu4", "MAIN_FORM", 4, "view", u"视图"},
      {"TfrmMain", "menu5", "MAIN_FORM", 5, "tools", u"工具"},
      {"TfrmMain", "menu6", "MAIN_FORM", 6, "engrave", u"雕刻"},
      {"TfrmMain", "menu7", "MAIN_FORM", 7, "language", u"语言"},
      {"TfrmMain", "menu8", "MAIN_FORM", 8, "window", u"窗口"},
      {"TfrmMain", "menu9", "MAIN_FORM", 9, "help", u"帮助"},
      {"TfrmMain", "FileNew", "MAIN_FORM", 10, "new", u"新建"},
      {"TfrmMain", "FileOpen", "MAIN_FORM", 11, "open", u"打开"},
      {"TfrmMain", "FileOpenImage", "MAIN_FORM", 12, "open picture", u"打开图片"},
      {"TfrmMain", "FileClose", "MAIN_FORM", 13, "close", u"关闭"},
      {"TfrmMain", "FileCloseAll", "MAIN_FORM", 14, "close all", u"全部关闭"},
      {"TfrmMain", "FileOpenTemplate", "MAIN_FORM", 15, "template", u"模板"},
      {"TfrmMain", "FileSave", "MAIN_FORM", 16, "save", u"保存"},
      {"TfrmMain", "FileSaveAs", "MAIN_FORM", 17, "save as", u"另存为"},
      {"TfrmMain", "FileSaveAsImage", "MAIN_FORM", 18, "picture", u"图片"},
      {"TfrmMain", "FileSaveAsTemplate", "MAIN_FORM", 19, "template", u"模板"},
      {"TfrmMain", "FilePageSetup", "MAIN_FORM", 20, "page setup", u"页面设置"},
      {"TfrmMain", "FilePreview", "MAIN_FORM", 21, "preview", u"预览"},
      {"TfrmMain", "FilePrint", "MAIN_FORM", 22, "print", u"打印"},
      {"TfrmMain", "FileExit", "MAIN_FORM", 23, "exit", u"退出"},
      {"TfrmMain", "EditUndo", "MAIN_FORM", 24, "undo", u"撤销"},
      {"TfrmMain", "EditRedo", "MAIN_FORM", 25, "redo", u"重做"},
      {"TfrmMain", "EditCut", "MAIN_FORM", 26, "cut", u"剪切"},
      {"TfrmMain", "EditCopy", "MAIN_FORM", 27, "copy", u"复制"},
      {"TfrmMain", "EditPaste", "MAIN_FORM", 28, "paste", u"粘贴"},
      {"TfrmMain", "EditCpyImg", "MAIN_FORM", 29, "copy as picture", u"复制为图片"},
      {"TfrmMain", "EditDelete", "MAIN_FORM", 30, "delete", u"删除"},
      {"TfrmMain", "EditClear", "MAIN_FORM", 31, "clear", u"清空"},
      {"TfrmMain", "EditGroup", "MAIN_FORM", 32, "group", u"组合"},
      {"TfrmMain", "EditUngroup", "MAIN_FORM", 33, "ungroup", u"取消组合"},
      {"TfrmMain", "EditUpLayer", "MAIN_FORM", 34, "forward", u"上移一层"},
      {"TfrmMain", "EditDownLayer", "MAIN_FORM", 35, "backward", u"下移一层"},
      {"TfrmMain", "EditTopLayer", "MAIN_FORM", 36, "front", u"顶层"},
      {"TfrmMain", "EditBottomLayer", "MAIN_FORM", 37, "back", u"底层"},
      {"TfrmMain", "EditSetColor", "MAIN_FORM", 38, "colour", u"颜色"},
      {"TfrmMain", "EditImageFromFile", "MAIN_FORM", 39, "picture from file", u"从文件插入图片"},
      {"TfrmMain", "EditImageFromClipbrd", "MAIN_FORM", 40, "picture from clipboard", u"从剪贴板插入图片"},
      {"TfrmMain", "EditSelectAll", "MAIN_FORM", 41, "select all", u"全选"},
      {"TfrmMain", "al_Center", "MAIN_FORM", 42, "centre in seal", u"在印章中居中"},
      {"TfrmMain", "al_Left", "MAIN_FORM", 43, "left", u"左对齐"},
      {"TfrmMain", "al_Right", "MAIN_FORM", 44, "right", u"右对齐"},
      {"TfrmMain", "al_Top", "MAIN_FORM", 45, "top", u"顶端对齐"},
      {"TfrmMain", "al_Bottom", "MAIN_FORM", 46, "bottom", u"底端对齐"},
      {"TfrmMain", "alHorzCenter", "MAIN_FORM", 47, "horizontally", u"水平居中"},
      {"TfrmMain", "alVertCenter", "MAIN_FORM", 48, "vertically", u"垂直居中"},
      {"TfrmMain", "alPageLeft", "MAIN_FORM", 49, "page left", u"页面左边"},
      {"TfrmMain", "alPageRight", "MAIN_FORM", 50, "page right", u"页面右边"},
      {"TfrmMain", "alPageTop", "MAIN_FORM", 51, "page top", u"页面顶边"},
      {"TfrmMain", "alPageBottom", "MAIN_FORM", 52, "page bottom", u"页面底边"},
      {"TfrmMain", "ClassicQuality", "MAIN_FORM", 53, "classic", u"经典"},
      {"TfrmMain", "LowQuality", "MAIN_FORM", 54, "low quality", u"低质量"},
      {"TfrmMain", "NormalQuality", "MAIN_FORM", 55, "normal quality", u"普通质量"},
      {"TfrmMain", "HighQuality", "MAIN_FORM", 56, "high quality", u"高质量"},
      {"TfrmMain", "DragMode", "MAIN_FORM", 57, "while dragging", u"拖动时显示内容"},
      {"TfrmMain", "InterDrag", "MAIN_FORM", 58, "drag and drop", u"拖放"},
      {"TfrmMain", "SmartFloatWnd", "MAIN_FORM", 59, "floating windows", u"浮动窗口"},
      {"TfrmMain", "MultiCore", "MAIN_FORM", 60, "multi-core", u"多核"},
      {"TfrmMain", "FileThumbnail", "MAIN_FORM", 61, "thumbnail", u"缩略图"},
      {"TfrmMain", "OnlySpecialFont", "MAIN_FORM", 62, "program fonts", u"程序字体"},
      {"TfrmMain", "OfficeOptions", "MAIN_FORM", 63, "office options", u"Office 选项"},
      {"TfrmMain", "SetPassword", "MAIN_FORM", 64, "password", u"密码"},
      {"TfrmMain", "FitPageWidth", "MAIN_FORM", 65, "page width", u"页宽"},
      {"TfrmMain", "FitPageHeight", "MAIN_FORM", 66, "page height", u"页高"},
      {"TfrmMain", "MaxDispSel", "MAIN_FORM", 67, "selection", u"选区"},
      {"TfrmMain", "ViewZoomIn", "MAIN_FORM", 68, "zoom in", u"放大"},
      {"TfrmMain", "ViewZoomNormal", "MAIN_FORM", 69, "actual size", u"实际大小"},
      {"TfrmMain", "ViewZoomOut", "MAIN_FORM", 70, "zoom out", u"缩小"},
      {"TfrmMain", "SealLib", "MAIN_FORM", 71, "seal library", u"印章库"},
      {"TfrmMain", "ImageLib", "MAIN_FORM", 72, "logo", u"标志库"},
      {"TfrmMain", "ViewMenu", "MAIN_FORM", 73, "menu bar", u"菜单栏"},
      {"TfrmMain", "ViewToolBar", "MAIN_FORM", 74, "tool bar", u"工具栏"},
      {"TfrmMain", "ViewStatusBar", "MAIN_FORM", 75, "status bar", u"状态栏"},
      {"TfrmMain", "ViewGrid", "MAIN_FORM", 76, "grid", u"网格"},
      {"TfrmMain", "ViewRuler", "MAIN_FORM", 77, "ruler", u"标尺"},
      {"TfrmMain", "ViewPage", "MAIN_FORM", 78, "page view", u"页面视图"},
      {"TfrmMain", "ViewHorzScrollBar", "MAIN_FORM", 79, "horizontal scroll", u"水平滚动条"},
      {"TfrmMain", "ViewVertScrollBar", "MAIN_FORM", 80, "vertical scroll", u"垂直滚动条"},
      {"TfrmMain", "ViewFullScreen", "MAIN_FORM", 81, "full screen", u"全屏"},
      {"TfrmMain", "ViewFlat", "MAIN_FORM", 82, "flat", u"平面"},
      {"TfrmMain", "HandDrag", "MAIN_FORM", 83, "hand", u"抓手"},
      {"TfrmMain", "QuickShot", "MAIN_FORM", 84, "quick shot", u"快速截图"},
      {"TfrmMain", "LockPage", "MAIN_FORM", 85, "lock pages", u"锁定页面"},
      {"TfrmMain", "LockSeal", "MAIN_FORM", 86, "lock seal", u"锁定印章"},
      {"TfrmMain", "ViewDetail", "MAIN_FORM", 87, "detail", u"细节"},
      {"TfrmMain", "ExportImage", "MAIN_FORM", 88, "export picture", u"导出图片"},
      {"TfrmMain", "InstallFont", "MAIN_FORM", 89, "install font", u"安装字体"},
      {"TfrmMain", "SendWord", "MAIN_FORM", 90, "word", u"Word"},
      {"TfrmMain", "SendExcel", "MAIN_FORM", 91, "excel", u"Excel"},
      {"TfrmMain", "SendPowerPoint", "MAIN_FORM", 92, "powerpoint", u"PowerPoint"},
      {"TfrmMain", "SendWPSWord", "MAIN_FORM", 93, "wps writer", u"WPS 文字"},
      {"TfrmMain", "SendWPSExcel", "MAIN_FORM", 94, "wps spreadsheets", u"WPS 表格"},
      {"TfrmMain", "SendWPSPPT", "MAIN_FORM", 95, "wps presentation", u"WPS 演示"},
      {"TfrmMain", "AtnEngrave", "MAIN_FORM", 96, "engrave selection", u"雕刻所选"},
      {"TfrmMain", "AtnEngraveAny", "MAIN_FORM", 97, "engrave file", u"雕刻文件"},
      {"TfrmMain", "AtnLoadEgv", "MAIN_FORM", 98, "laser-path file", u"激光路径文件"},
      {"TfrmMain", "AtnTasksClear", "MAIN_FORM", 99, "clear job queue", u"清除任务队列"},
      {"TfrmMain", "AtnPause", "MAIN_FORM", 100, "pause", u"暂停", kLeading},
      {"TfrmMain", "AtnStop", "MAIN_FORM", 101, "stop", u"停止"},
      {"TfrmMain", "AtnReset", "MAIN_FORM", 102, "reset", u"复位"},
      {"TfrmMain", "AtnRelease", "MAIN_FORM", 103, "release motors", u"释放电机"},
      {"TfrmMain", "AtnSetting", "MAIN_FORM", 104, "engraver settings", u"雕刻机设置"},
      {"TfrmMain", "AutoUnlock", "MAIN_FORM", 105, "auto release motors", u"自动释放电机"},
      {"TfrmMain", "InstallPlugs", "MAIN_FORM", 106, "plug-in", u"插件"},
      {"TfrmMain", "GetLanguage", "MAIN_FORM", 108, "language pack", u"语言包"},
      {"TfrmMain", "DrawTools", "MAIN_FORM", 109, "drawing tools", u"绘图工具"},
      {"TfrmMain", "PropertyWnd", "MAIN_FORM", 110, "property window", u"属性窗口"},
      {"TfrmMain", "WallPaper", "MAIN_FORM", 111, "wallpaper", u"墙纸"},
      {"TfrmMain", "WindowCascade", "MAIN_FORM", 112, "cascade", u"层叠"},
      {"TfrmMain", "WindowTileHorizontal", "MAIN_FORM", 113, "tile horizontally", u"水平平铺"},
      {"TfrmMain", "WindowTileVertical", "MAIN_FORM", 114, "tile vertically", u"垂直平铺"},
      {"TfrmMain", "WindowArrange", "MAIN_FORM", 115, "arrange icons", u"排列图标"},
      {"TfrmMain", "WindowMinimizeAll", "MAIN_FORM", 116, "minimise all", u"全部最小化"},
      {"TfrmMain", "HelpMailTo", "MAIN_FORM", 119, "mail", u"写信"},
      {"TfrmMain", "HelpHomePage", "MAIN_FORM", 120, "home page", u"主页"},
      {"TfrmMain", "HelpCourse", "MAIN_FORM", 121, "course", u"教程"},
      {"TfrmMain", "HelpAbout", "MAIN_FORM", 122, "about", u"关于"},
      {"TfrmMain", "SelLine", "MAIN_FORM", 125, "solid line", u"实线"},
      {"TfrmMain", "NewLibrary", "MAIN_FORM", 126, "new folder", u"新建文件夹"},
      {"TfrmMain", "SaveLibrary", "MAIN_FORM", 127, "save seal to library", u"保存印章到图库"},
      {"TfrmMain", "DelLibrary", "MAIN_FORM", 128, "delete folder", u"删除文件夹"},
      {"TfrmMain", "CloseLibrary", "MAIN_FORM", 129, "close library", u"关闭图库"},
      {"TfrmMain", "LibraryIns", "MAIN_FORM", 130, "insert", u"插入"},
      {"TfrmMain", "InsLibrary", "MAIN_FORM", 131, "add to library", u"添加到图库"},
      {"TfrmMain", "ExportFile", "MAIN_FORM", 132, "export", u"导出"},
      {"TfrmMain", "LibraryDel", "MAIN_FORM", 133, "delete item", u"删除项目"},

      // The property window's picture layout: its four boxes keep the aspect, tint the
      // picture in the drawing colour, make a colour transparent and invert the picture;
      // its scratches, curved or straight, their line width (the same text names an
      // outlined text's line width) and their even spacing.
      {"TfrmEditor.picture", "ckBox0", "EDITOR_FORM", 25, "proportions", u"比例"},
      {"TfrmEditor.picture", "ckBox1", "EDITOR_FORM", 27, "drawing colour", u"绘制颜色"},
      {"TfrmEditor.picture", "ckBox2", "EDITOR_FORM", 29, "transparent", u"透明"},
      {"TfrmEditor.picture", "ckBox3", "EDITOR_FORM", 30, "invert", u"反色"},
      {"TfrmEditor.picture", "ckBox5", "EDITOR_FORM", 36, "curved scratches", u"弧形划痕"},
      {"TfrmEditor.picture", "vEdt8.label", "EDITOR_FORM", 37, "line width", u"线宽"},
      {"TfrmEditor.picture", "ckBox6", "EDITOR_FORM", 38, "even", u"均匀"},
      // ... and an edge pattern's scratches.
      {"TfrmEditor.edge", "ckBox3", "EDITOR_FORM", 53, "curved scratches", u"弧形划痕"},
      {"TfrmEditor.edge", "vEdt7.label", "EDITOR_FORM", 54, "count", u"数量"},
      {"TfrmEditor.edge", "ckBox0", "EDITOR_FORM", 61, "even", u"均匀"},

      // The property window's text layouts: the arc text's span, angle and anchor, the
      // character rotation and spacing mode of every text, and its style boxes; the box
      // that closes a guide path or a path.
      {"TfrmEditor.arcText", "vEdt7.label", "EDITOR_FORM", 105, "span", u"跨越角度"},
      {"TfrmEditor.arcText", "vEdt8.label", "EDITOR_FORM", 106, "angle", u"位置角度"},
      {"TfrmEditor.arcText", "Combo1.label", "EDITOR_FORM", 107, "anchor", u"定位"},
      {"TfrmEditor.arcText", "Combo1.0", "EDITOR_FORM", 108, "centred", u"居中"},
      {"TfrmEditor.arcText", "Combo1.1", "EDITOR_FORM", 109, "one end", u"一端"},
      {"TfrmEditor.arcText", "Combo1.2", "EDITOR_FORM", 110, "other end", u"另一端"},
      {"TfrmEditor.arcText", "Combo2.label", "EDITOR_FORM", 111, "rotation", u"旋转"},
      {"TfrmEditor.arcText", "Combo2.0", "EDITOR_FORM", 112, "0°", u"0°"},
      {"TfrmEditor.arcText", "Combo2.1", "EDITOR_FORM", 113, "90°", u"90°"},
      {"TfrmEditor.arcText", "Combo2.2", "EDITOR_FORM", 114, "180°", u"180°"},
      {"TfrmEditor.arcText", "Combo2.3", "EDITOR_FORM", 115, "270°", u"270°"},
      {"TfrmEditor.arcText", "Combo3.label", "EDITOR_FORM", 116, "spacing", u"排列"},
      {"TfrmEditor.arcText", "Combo3.0", "EDITOR_FORM", 117, "fitted", u"撑满"},
      {"TfrmEditor.arcText", "Combo3.1", "EDITOR_FORM", 118, "natural", u"自然"},
      {"TfrmEditor.arcText", "Combo3.2", "EDITOR_FORM", 119, "font", u"字体"},
      {"TfrmEditor.arcText", "Combo3.3", "EDITOR_FORM", 120, "word", u"词组"},
      {"TfrmEditor.arcText", "ckBox1", "EDITOR_FORM", 121, "outline", u"空心"},
      {"TfrmEditor.arcText", "ckBox2", "EDITOR_FORM", 122, "bold", u"粗体"},
      {"TfrmEditor.arcText", "ckBox3", "EDITOR_FORM", 123, "italic", u"斜体"},
      {"TfrmEditor.arcText", "ckBox4", "EDITOR_FORM", 124, "other side", u"另一侧"},
      {"TfrmEditor.arcText", "ckBox5", "EDITOR_FORM", 125, "reverse", u"倒序"},
      {"TfrmEditor.lineText", "ckBox4", "EDITOR_FORM", 128, "vertical", u"竖排"},
      {"TfrmEditor.lineText", "ckBox0", "EDITOR_FORM", 129, "right to left", u"从右到左"},
      {"TfrmEditor.pathText", "ckBox4", "EDITOR_FORM", 142, "closed", u"闭合"},
      {"TfrmEditor.path", "ckBox4", "EDITOR_FORM", 143, "closed", u"闭合"},

      // The designer's print window: its zoom actions (End fits the whole paper, Home
      // shows it at 100 %).
      {"TfrmPrint", "FileSetup", "PRINT_FORM", 5, "setup", u"设置"},
      {"TfrmPrint", "FilePrint", "PRINT_FORM", 6, "print", u"打印"},
      {"TfrmPrint", "FileExit", "PRINT_FORM", 7, "close", u"关闭"},
      {"TfrmPrint", "ZoomIn", "PRINT_FORM", 8, "zoom in", u"放大"},
      {"TfrmPrint", "ZoomOut", "PRINT_FORM", 9, "zoom out", u"缩小"},
      {"TfrmPrint", "ZoomNormal", "PRINT_FORM", 10, "whole paper", u"整页"},
      {"TfrmPrint", "PhyZoom", "PRINT_FORM", 11, "physical size", u"物理尺寸"},
      {"TfrmPrint", "ZoomPageWidth", "PRINT_FORM", 12, "width", u"纸宽"},
      {"TfrmPrint", "ZoomPageHeight", "PRINT_FORM", 13, "height", u"纸高"},
      {"TfrmPrint", "VToolBar", "PRINT_FORM", 14, "tool bar", u"工具栏"},
      {"TfrmPrint", "VStatusBar", "PRINT_FORM", 15, "status bar", u"状态栏"},
      {"TfrmPrint", "HAbout", "PRINT_FORM", 16, "about", u"关于"},
      {"TfrmPrint", "HHelp", "PRINT_FORM", 17, "help", u"帮助"},
  };
  // Returns a reference to the static, which lives until the program ends, so callers may keep it.
  return table;
}
// clang-format on

// The rows of one dialog or form.
inline std::vector<DialogLabel> DialogLabelsOf(std::string_view form) {
  // Rows are copied into the result. Their string_view members still point into string literals,
  // which last for the whole program, so the copies do not dangle.
  std::vector<DialogLabel> rows;
  // A linear scan over the whole table on every call, keeping table order. A form name the table
  // does not hold gives an empty vector rather than an error.
  for (const DialogLabel& row : DialogLabels())
    if (row.form == form) rows.push_back(row);
  // Returned by value, so the caller owns its own list and can drop rows without touching the
  // shared table.
  return rows;
}

// What each control of one built dialog shows, by the control names of the table.
using ShownLabels = std::map<std::string_view, std::function<std::wstring()>>;

// With a pack whose texts are "SECTION#key", each row of `form` finds its key on its
// control; every row of the form is looked at, and nothing else.
inline void ExpectEveryLabelShowsItsKey(std::string_view form, const ShownLabels& shown) {
  // The check is table-driven: each row of the form is looked up in the map, and the size
  // comparison below covers controls the map has but the table does not.
  const std::vector<DialogLabel> rows = DialogLabelsOf(form);
  // This catches a form name that is misspelt or missing from the table. Without it, such a name
  // paired with an empty map would pass silently with zero rows.
  EXPECT_FALSE(rows.empty()) << form;
  // Equal sizes, together with every row finding its control below, mean the map holds nothing
  // beyond the table's controls. If the map lacks one control and adds an unknown one, the sizes
  // still match, but the lookup below reports the missing control.
  EXPECT_EQ(shown.size(), rows.size()) << form << ": a control the table does not name";
  // Each failure in this loop is non-fatal, so a single run reports every wrong or absent control
  // of the form rather than stopping at the first.
  for (const DialogLabel& row : rows) {
    // The lookup is by the row's control name as given in the table, with no case folding.
    const auto it = shown.find(row.control);
    if (it == shown.end()) {
      // ADD_FAILURE records a failure and lets the loop move on. The `continue` keeps the code
      // from dereferencing the end iterator.
      ADD_FAILURE() << form << " " << row.control << ": not looked at";
      continue;
    }
    // The marker is the text a marker pack holds for this row, "SECTION#key". For example, section
    // "DOCBRIDGE" and key 13 give L"DOCBRIDGE#13", which the control is expected to show.
    const std::wstring marker =
        std::wstring(row.section.begin(), row.section.end()) + L"#" + std::to_wstring(row.key);
    // The control's reader is called at this point, once per row, so the dialog must already be
    // built with the marker pack loaded before this function runs.
    std::wstring text = it->second();
    // Only kLeading rows are trimmed. kText rows reach the comparison with their text untouched.
    if (row.shows == LabelShows::kLeading) {
      // Uses C++20 std::erase on the string. It removes every carriage return anywhere in the
      // text, before the cut, so a "\r" inside the prefix does not push marker characters past the
      // cut point.
      std::erase(text, L'\r');
      // substr from position 0 never throws. When the text is shorter than the marker, substr
      // returns it whole, and the comparison below then fails.
      text = text.substr(0, marker.size());
    }
    // The failure message carries the form and the control, so a mismatch points straight at the
    // control whose label shows the wrong key.
    EXPECT_EQ(text, marker) << form << " " << row.control;
  }
}

}  // namespace tessaroxa::test_support
