/*
 * Builds the acquisition run from the Windows port layer, the clock, the delayer, memory and the
 * sample files, with itself as the run's display. It shows the run's busy or idle state on the bar
 * by switching to the wait cursor and repainting at once.
 */
#include "ui/bar_acquisition.h"

#include "shell/paths.h"

namespace sondral {

// Members are built in declaration order. clock_ reads ports_, and run_ reads the members before
// it, so moving these declarations would hand them unbuilt objects.
BarAcquisition::BarAcquisition(win::Application& application, HWND bar, ProcessValues& values,
                               const ControlBar& controls, FileSystem& files, MessageBoxes& messages)
    : bar_(bar),
      ports_(win::ChoosePortAccess(ExecutableDirectory(win::Application::ExeName()))),
      clock_(systemClock_, ports_.deviceSimulated),
      delayer_(application),
      sampleFiles_(files, messages, values.paths),
      run_(values, controls,
           RunSeams{*ports_.access, memory_, clock_, delayer_, *this, analysis_, sampleFiles_, messages}) {}

void BarAcquisition::ShowBusy() {
  busy_ = true;
  ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  Repaint();
}

void BarAcquisition::ShowIdle() {
  busy_ = false;
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  Repaint();
}

void BarAcquisition::BringBarToFront() { ::SetForegroundWindow(bar_); }

void BarAcquisition::RefuseSecondStart() { ::MessageBeep(MB_OK); }

void BarAcquisition::Repaint() {
  ::InvalidateRect(bar_, nullptr, FALSE);
  ::UpdateWindow(bar_);
}

}  // namespace sondral
