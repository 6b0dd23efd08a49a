#pragma once

// Gives the heap's free pages back to the system. Worth a call after something large has gone.
void ReturnFreeMemory();

// Has every large block, such as a texture's pixels in a software driver, taken from the system and given
// back to it as it is freed, rather than kept in the heap for reuse. Call once, before the window opens.
void ReturnLargeBlocksAtOnce();
