// Fills a shown file view with generated 800 x 600 JPEG and PNG files and compares the
// time per file with a plain load of the same files; meanwhile a thread sends the form
// a message every 10 ms and records the slowest answer, which shows whether the main
// thread ever blocks. Usage: thumb_view_benchmark [file count, default 1000].
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/foundations_win.h"
#include "controls/thumb_views_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/pixmap.h"
#include "imaging/pixvane.h"
#include "imaging/png_codec.h"
#include "sealmodel/seal_model_win.h"

using namespace tessaroxa;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

imaging::Pixmap Picture(int seed) {
  imaging::Pixmap p;
  imaging::AllocatePixmap(p, 800, 600, 24);
  for (int y = 0; y < 600; ++y) {
    std::uint8_t* row = p.Row(y);
    for (int x = 0; x < 800; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x + seed);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 2 + seed);
      row[3 * x + 2] = static_cast<std::uint8_t>((x ^ y) + seed * 7);
    }
  }
  return p;
}

std::vector<std::wstring> Generate(const std::wstring& dir, int count) {
  CreateDirectoryW(dir.c_str(), nullptr);
  std::vector<std::wstring> files;
  std::vector<std::uint8_t> jpeg, png;
  imaging::EncodeJpeg(Picture(1), jpeg);
  imaging::EncodePng(Picture(2), png);
  for (int i = 0; i < count; ++i) {
    const bool isJpeg = i % 2 == 0;
    const std::wstring path = dir + L"p" + std::to_wstring(i) + (isJpeg ? L".jpg" : L".png");
    const std::vector<std::uint8_t>& bytes = isJpeg ? jpeg : png;
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  framework::InitializeFramework();
  controls::InitializeControls();
  sealmodel::InitializeSealModel();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"tessaroxa_thumb_bench\\";
  const std::vector<std::wstring> files = Generate(dir, count);

  const Clock::time_point loadStart = Clock::now();
  for (const std::wstring& file : files) DeleteObject(ImageLoadFromFile(file.c_str()));
  const double loadMs = Ms(Clock::now() - loadStart) / count;

  framework::TCustomForm form(nullptr);
  form.SetBounds(20, 20, 400, 700);
  form.Show();
  auto* view = new controls::TQelUnicodeFileview(&form);
  view->SetParent(&form);
  view->BeginLoading();
  view->EndLoading();
  view->SetBounds(4, 4, view->Width(), 680);
  framework::Application().ProcessMessages();

  std::atomic<bool> running{true};
  std::atomic<double> slowest{0};
  const HWND window = form.Handle();
  std::thread pinger([&] {
    while (running) {
      const Clock::time_point sent = Clock::now();
      DWORD_PTR result = 0;
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
      const double answer = Ms(Clock::now() - sent);
      if (answer > slowest) slowest = answer;
      Sleep(10);
    }
  });
  const Clock::time_point fillStart = Clock::now();
  view->SetDirectory(dir);
  while (view->Busy() || view->TileCount() < count) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    framework::Application().ProcessMessages();
  }
  const double fillMs = Ms(Clock::now() - fillStart) / count;
  running = false;
  pinger.join();

  std::printf("files %d\nload per file %.2f ms\nthumbnail per file %.2f ms (ratio %.2f, goal <= 2)\n"
              "slowest answer %.2f ms (ratio to one load %.2f, goal <= 1)\n",
              count, loadMs, fillMs, fillMs / loadMs, slowest.load(), slowest.load() / loadMs);
  delete view;
  for (const std::wstring& file : files) DeleteFileW(file.c_str());
  RemoveDirectoryW(dir.c_str());
  return 0;
}
