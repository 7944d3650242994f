/* Imports two functions that Windows 95 lacks, so that a test sees the import gate refuse a program and name
   each offending import. Built in the release tree, never shipped. */
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>

int main(void) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  return (int)(GetTickCount64() & 1) + TryEnterCriticalSection(&section);
}
