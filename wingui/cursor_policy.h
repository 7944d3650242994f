#pragma once
// The pointer's shape over the program's windows, answered to WM_SETCURSOR in one place for every window of ours:
// the hourglass over all of them for a whole busy span (a single SetCursor would last only until the pointer next
// moves), else the window's own shape (the hand over a grip strip or a link), else what the system shows.
#include <windows.h>

namespace sondral::win {

enum class CursorShape { Default, HandPoint, UpDown };  // UpDown: over a line the user drags up or down

// Starts or ends the busy span; the pointer takes its shape at once, wherever it rests.
void SetBusyCursor(bool busy);
bool BusyCursor();

// WM_SETCURSOR in a window procedure of ours, `own` being the window's shape: true when the cursor was set (the
// procedure then answers TRUE); false leaves the message to the default handling.
bool AnswerSetCursor(CursorShape own, LPARAM lParam);

HCURSOR CursorOf(CursorShape shape);

}  // namespace sondral::win
