#pragma once
// Not a seam: the mouse-button type lives here because the toolkit, the controls and the bar's model all name
// it and platform/ is the only folder all three may include.
namespace sondral {

// Numbered as the platform numbers them: left 0, right 1, middle 2.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

}  // namespace sondral
