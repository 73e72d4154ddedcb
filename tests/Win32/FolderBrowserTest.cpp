/*
 * Checks BrowseCallback by giving it a message-only window whose procedure records every message
 * from WM_USER up, with its wParam and lParam read as text. A selection-change notification must
 * send nothing and return 0; the initialised notification must send exactly one message, carrying
 * TRUE and the same path text it was given.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "Win32/FolderBrowser.h"

namespace zarno::win32 {

namespace {

struct Received {
  UINT message;
  WPARAM wParam;
  std::string text;
};
// Global because a window procedure has nowhere else to store what it sees; each test must clear
// it first.
std::vector<Received> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages from WM_USER up are taken to carry a char pointer in lParam, as the callback's one
  // message does.
  if (message >= WM_USER) received.push_back({message, wParam, reinterpret_cast<const char*>(lParam)});
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The dialog stands in as a message-only window that records what it is sent.
TEST(BrowseCallback, SelectsTheFolderOnceInitialised) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = "ZarnoBrowseRecorder";
  RegisterClassA(&windowClass);
  // HWND_MESSAGE makes a message-only window, so no display is needed.
  HWND dialog = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(dialog, nullptr);
  // Cleared after creation, so only the callback's messages are counted.
  received.clear();
  const char folder[] = "C:\\Program Files\\";

  EXPECT_EQ(BrowseCallback(dialog, BFFM_SELCHANGED, 0, LPARAM(folder)), 0);
  EXPECT_TRUE(received.empty()) << "other notifications are ignored";
  EXPECT_EQ(BrowseCallback(dialog, BFFM_INITIALIZED, 0, LPARAM(folder)), 0);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, 0x466u);
  EXPECT_EQ(received[0].wParam, WPARAM(TRUE)) << "the selection is a path text";
  EXPECT_EQ(received[0].text, folder);
  DestroyWindow(dialog);
}

}  // namespace zarno::win32
