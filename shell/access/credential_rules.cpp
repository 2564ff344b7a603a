/*
 * Brings typed credentials to one Unicode form and checks them against the limits of the header,
 * answering a Spanish message for the first rule broken. Lengths are counted in code points once
 * the UTF-8 is decoded, not in bytes. The new password check normalizes its texts itself, while
 * the login check judges the text as it is handed in, so a caller that wants the outer blanks
 * dropped runs typedLogin first.
 */
#include "shell/access/credential_rules.h"

#include <QString>

#include "shell/access/user_level.h"

namespace vlm {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters a person sees, whatever their encoding length.
qsizetype characters(const QString& text)
{
    // "ñ" as one character is two bytes in UTF-8 and counts as one here; a character that takes
    // two UTF-16 units in a QString also counts as one.
    return static_cast<qsizetype>(text.toUcs4().size());
}

bool loginCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || c == U'.' || c == U'_' || c == U'-';
}

} // namespace

std::string typedLogin(std::string_view text)
{
    return fromUtf8(text).trimmed().normalized(QString::NormalizationForm_C).toStdString();
}

std::string typedPassword(std::string_view text)
{
    return fromUtf8(text).normalized(QString::NormalizationForm_C).toStdString();
}

std::string loginProblem(std::string_view login)
{
    const QString text = fromUtf8(login);
    // Blanks alone are taken as nothing typed. A blank beside other text is refused by the loop
    // below, since a space is no login character.
    if (text.trimmed().isEmpty())
        return "Ingrese el nombre de usuario.";
    if (characters(text) > LoginWidth)
        return "El nombre de usuario no puede tener más de " + std::to_string(LoginWidth) + " caracteres.";
    for (char32_t c : text.toUcs4())
        if (!loginCharacter(c))
            return "El nombre de usuario solo puede tener letras, números, punto, guion y guion bajo.";
    return {};
}

std::string nameProblem(std::string_view name)
{
    if (characters(fromUtf8(name)) > NameWidth)
        return "El nombre no puede tener más de " + std::to_string(NameWidth) + " caracteres.";
    return {};
}

std::string levelProblem(Long level)
{
    // Both ends are accepted, and the supervisor's level is the lowest number.
    if (level < SupervisorLevel || level > LowestLevel)
        return "El nivel debe estar entre " + std::to_string(SupervisorLevel) + " (supervisor) y "
            + std::to_string(LowestLevel) + ".";
    return {};
}

std::string newPasswordProblem(std::string_view password, std::string_view repeated)
{
    // Counted as it is kept: "ñ" typed as "n" and a tilde is one character, not two.
    const qsizetype length = characters(QString::fromStdString(typedPassword(password)));
    if (length == 0)
        return "Ingrese la contraseña.";
    if (length < PasswordMinLength)
        return "La contraseña debe tener al menos " + std::to_string(PasswordMinLength) + " caracteres.";
    if (length > PasswordMaxLength)
        return "La contraseña no puede tener más de " + std::to_string(PasswordMaxLength) + " caracteres.";
    // Both sides are normalized, so a composed "ñ" matches one typed as "n" and a tilde.
    if (typedPassword(password) != typedPassword(repeated))
        return "Las dos contraseñas escritas no coinciden.";
    return {};
}

} // namespace vlm
