#pragma once

// Gives the heap's free pages back to the system. Worth a call after something large has gone.
void ReturnFreeMemory();
