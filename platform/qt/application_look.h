#pragma once

namespace platform::qt {

// The style and colours of every window of the programs, and of the windows
// laid out to size their pictures: call once the application exists, before
// any window is made.
void UseApplicationLook();

}  // namespace platform::qt
