#pragma once

namespace vlm {

// Tests prove that an action meeting a failing write leaves nothing behind: while the count is above 0,
// each add, put or remove of any file counts it down, and the one that brings it to 0 fails as a full
// disk would. 0 fails nothing.
int& failingWriteCountdown();

} // namespace vlm
