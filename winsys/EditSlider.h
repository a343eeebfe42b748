// A slider beside a parameter edit, for a whole number with both ends: moving it writes the
// number into the edit, and a number typed or stepped in the edit moves it.
#pragma once

namespace winsys {

class DialogWindow;
struct ValueRange;

// The slider takes the range's whole numbers and follows the edit's text from now on; text
// that is no whole number inside the range leaves it where it is. Without such a range (null,
// an open or missing end) the slider is hidden. False when either control is missing.
bool LinkSlider(DialogWindow& window, int sliderId, int editId, const ValueRange* range);

} // namespace winsys
