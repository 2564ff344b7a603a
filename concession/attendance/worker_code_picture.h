#pragma once

namespace vlm::concession {

// A worker's code runs to the seven digits of the site's personnel file; a code of four digits or
// fewer keeps showing zero-padded to four ("0040"), as the staff have always read it.
inline constexpr const char* WorkerCodePicture = "@p<<<####p";

// The room of a worker's code in a list, in characters: seven digits and a blank.
inline constexpr int WorkerCodeColumn = 8;

} // namespace vlm::concession
