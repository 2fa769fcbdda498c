#pragma once

namespace klunk {

// Connects the nine picture buttons to their operations. While an operation waits for the
// user (a prompt, a chooser, the listing), a click on a picture button starts nothing, so
// one operation never runs inside another's wait.
void WirePictureButtons();

}  // namespace klunk
