// The Quorin controls gallery: every display control in its main states on one window.
#include <windows.h>

#include "controls/gallery/gallery_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sondral::win::GalleryForm gallery(true);
  if (!gallery.Open(80, 60)) {
    ::MessageBoxA(nullptr, "The gallery could not create its window.", "Quorin controls", MB_OK | MB_ICONSTOP);
    return 1;
  }
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return 0;
}
