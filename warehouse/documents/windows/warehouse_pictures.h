#pragma once

namespace vlm::warehouse {

// Warehouse and transaction codes show at least two digits, zero-padded ("05"), and a code of three or
// four digits whole rather than as "##".
inline constexpr const char* CodePicture = "@p<<##p";

} // namespace vlm::warehouse
