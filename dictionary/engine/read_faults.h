#pragma once

namespace vlm {

// Tests prove that a write meeting a read that fails (a server gone, a lock, a damaged record) makes
// nothing: while the count is above 0, each read of a record of any file (get, hold, next, previous)
// counts it down, and the one that brings it to 0 fails as a lost store would. 0 fails nothing.
int& failingReadCountdown();

} // namespace vlm
