#pragma once

#include "dictionary/field_types.h"

#include <string>
#include <string_view>

namespace vlm {

// What makes a login, a name, a level and a new password acceptable. Each check answers the message
// that refuses the text, or an empty text when it is acceptable.

inline constexpr int LoginWidth = 20;
inline constexpr int NameWidth = 40;
inline constexpr int PasswordMinLength = 6;
inline constexpr int PasswordMaxLength = 128;

// A login as typed, without the blanks around it.
std::string typedLogin(std::string_view text);
// A password as typed, in one Unicode form: "ñ" typed as one character or as "n" and a tilde
// verifies alike. Blanks are part of the password and are kept.
std::string typedPassword(std::string_view text);

std::string loginProblem(std::string_view login);
std::string nameProblem(std::string_view name);
std::string levelProblem(Long level);
std::string newPasswordProblem(std::string_view password, std::string_view repeated);

} // namespace vlm
