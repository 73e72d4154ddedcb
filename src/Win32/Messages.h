#pragma once
// The thread's message queue, emptied while long work keeps the windows alive.

namespace zarno::win32 {

// Translates and dispatches every message waiting for this thread. A quit
// request is left in the queue for the program's own message loop.
void ProcessPendingMessages();

}  // namespace zarno::win32
