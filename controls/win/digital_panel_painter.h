#pragma once
// Paints a digital value panel from its state onto any device context: the control paints into its off-screen
// bitmap, tests into a memory bitmap whose pixels they read.
#include <windows.h>

#include "controls/digital_panel_model.h"
#include "controls/win/fixed_cell_text.h"

namespace sondral::win {

// Fixed bevel colours of the panel, not the system's: red in the low byte.
inline constexpr COLORREF panelBevelLight = 0xDFD6CE;
inline constexpr COLORREF panelBevelDark = 0x8D725A;

struct PanelFont {
  HFONT font;
  COLORREF color;
};

// Paints the client rectangle (0, 0, width, height) and returns the cell widths measured on the way.
CellWidths PaintDigitalPanel(HDC dc, int width, int height, const DigitalPanelModel& state, PanelFont font);

}  // namespace sondral::win
