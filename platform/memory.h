#pragma once
// The process's memory as the system sees it.

namespace klunk {

// Hands the heap's free pages back to the system. Start-up passes through decoded pictures, the intro
// screen and message boxes; what they leave free would otherwise stay counted to the program at rest.
void ReturnFreeMemory();

}  // namespace klunk
