#pragma once

#include "dictionary/field_types.h"

#include <string_view>

class QWidget;

namespace vlm {

// The access operations that show a dialog, over the process-wide AccessControl (access_library.h).
// Each opens modally over the active window.

// The sign-on. With no user registered yet it makes the first supervisor instead. Answers the handle,
// 0 when the sign-on was cancelled, refused or the store could not be read (which is said).
Long ds_LoginText(Long options, std::string_view title, std::string_view, std::string_view);
// The refusal that a window or the program is not allowed ("AccessRestricted").
void ds_AccessMessage(std::string_view message);
void showAccessMessage(QWidget* parent, std::string_view message);
// The user list; a user who is not a supervisor is told so and sees nothing.
void ds_operatorbrowse(Long handle);
void ds_changepassword(Long handle);
// Another user signs on under the same handle; cancelling keeps the user there was.
void ds_ChangeLoginEx(Long handle, Long, Long, Long, Long, std::string_view, std::string_view);
// Locks the screen until the user's password (or a supervisor's, for a user removed meanwhile) opens it:
// true when it did, false when the tries ran out.
bool ds_LockScreen(Long handle);

} // namespace vlm
