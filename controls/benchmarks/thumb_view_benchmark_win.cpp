// Fills a shown file view with generated 800 x 600 JPEG and PNG files and compares the
// time per file with a plain load of the same files; meanwhile a thread sends the form
// a message every 10 ms and records the slowest answer, which shows whether the main
// thread ever blocks. For reference the same answers are timed while a plain thread
// (no view) loads the same files: what the process and the machine cost anyway.
// Usage: thumb_view_benchmark [file count, default 1000].
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/gdi_holders_win.h"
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

// One picture loaded as the view's workers load it, and let go.
void LoadAndFree(const std::wstring& file) {
  const OwnedGdi<HBITMAP> picture(ImageLoadFromFile(file.c_str()));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs(HANDLE thread) {
  FILETIME created, ended, kernel, user;
  if (!GetThreadTimes(thread, &created, &ended, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           1e4;
  };
  return ms(kernel) + ms(user);
}

// A thread that sends `window` a message every 10 ms and keeps every answer time.
class Pinger {
 public:
  explicit Pinger(HWND window)
      : thread_([this, window] {
          while (running_) {
            const Clock::time_point sent = Clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
            {
              std::lock_guard<std::mutex> guard(lock_);
              answers_.push_back(Ms(Clock::now() - sent));
            }
            Sleep(10);
          }
        }) {}
  ~Pinger() { Stop(); }
  void Stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  // The slowest answer and the 99th percentile since the last call.
  std::pair<double, double> Take() {
    std::vector<double> answers;
    {
      std::lock_guard<std::mutex> guard(lock_);
      answers.swap(answers_);
    }
    if (answers.empty()) return {0, 0};
    std::sort(answers.begin(), answers.end());
    return {answers.back(), answers[answers.size() * 99 / 100]};
  }

 private:
  std::atomic<bool> running_{true};
  std::mutex lock_;
  std::vector<double> answers_;
  std::thread thread_;
};

// Handles messages until `done` holds.
void PumpUntil(const std::function<bool()>& done) {
  while (!done()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    framework::Application().ProcessMessages();
  }
}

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
  for (const std::wstring& file : files) LoadAndFree(file);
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

  HANDLE mainThread = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  Pinger pinger(form.Handle());

  // The reference: the same loads in a plain thread while the main thread only waits.
  std::atomic<bool> loaded{false};
  std::thread loader([&] {
    for (const std::wstring& file : files) LoadAndFree(file);
    loaded = true;
  });
  PumpUntil([&] { return loaded.load(); });
  loader.join();
  const auto [plainSlowest, plainP99] = pinger.Take();

  const double mainCpuBefore = ThreadCpuMs(mainThread);
  const Clock::time_point fillStart = Clock::now();
  view->SetDirectory(dir);
  PumpUntil([&] { return !view->Busy() && view->TileCount() >= count; });
  const double fillMs = Ms(Clock::now() - fillStart) / count;
  const double mainCpuMs = (ThreadCpuMs(mainThread) - mainCpuBefore) / count;
  const auto [slowest, p99] = pinger.Take();
  pinger.Stop();
  CloseHandle(mainThread);

  std::printf(
      "files %d\nload per file %.2f ms\nthumbnail per file %.2f ms (ratio %.2f, goal <= 2)\n"
      "main thread time per tile %.2f ms\n"
      "slowest answer %.2f ms (ratio to one load %.2f, goal <= 1), 99th percentile %.2f ms\n"
      "reference, a plain thread loading the files: slowest answer %.2f ms (ratio %.2f), "
      "99th percentile %.2f ms\n",
      count, loadMs, fillMs, fillMs / loadMs, mainCpuMs, slowest, slowest / loadMs, p99,
      plainSlowest, plainSlowest / loadMs, plainP99);
  delete view;
  for (const std::wstring& file : files) DeleteFileW(file.c_str());
  RemoveDirectoryW(dir.c_str());
  return 0;
}
