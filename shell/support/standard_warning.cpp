/*
 * Shows the numbered warnings and ends the program after those whose row asks for it. A failed
 * step leaves its error through RISAVEERROR; the next warning prefers that error to the status its
 * caller passes, and uses it up. The row's condition then picks one of two wordings, whose
 * placeholders are filled with the texts and the error. The waiting error is a single shared
 * static, so it goes to whichever warning comes next, whatever its id.
 */
#include "shell/support/standard_warning.h"

#include <QString>

#include "dictionary/engine/transaction.h"
#include "dictionary/fixed_string.h"
#include "dictionary/support_log.h"
#include "shell/support/program_end.h"
#include "shell/support/warning_presenter.h"

#include <algorithm>
#include <string>

namespace vlm {

namespace {

constexpr std::size_t ErrorTextWidth = 150;
constexpr std::size_t SavedTextWidth = 254;

// A code of 0 means that no error is waiting; saving another replaces the one before it.
struct SavedError {
    int code = 0;
    std::string text;
};

// One error waits at most for one warning: the warning that follows the failed step.
SavedError& savedError()
{
    static SavedError saved;
    return saved;
}

// A text longer than the error's room loses its last phrases whole, never half a phrase: a clerk reads
// "no se guardó", not "server closed the.".
std::string wholePhrases(std::string_view text, std::size_t width)
{
    const std::string fitted = clipToWidth(std::string(text), width);
    if (fitted.size() == text.size())
        return fitted;
    // The cut falls at the last mark of any kind that fits, and the mark goes too: "file held:
    // server closed the link" at width 25 becomes "file held". Without a mark it falls at the last
    // space, and a single long word stays as clipped.
    std::size_t end = 0;
    for (const std::string_view mark : { ". ", "; ", ": ", " (", ", " })
        if (const auto at = fitted.rfind(mark); at != std::string::npos)
            end = std::max(end, at);
    if (end == 0)
        end = fitted.rfind(' ') == std::string::npos ? fitted.size() : fitted.rfind(' ');
    return fitted.substr(0, end);
}

struct ErrorText {
    int code = 0;
    std::string text;
    bool canBeTriedAgain = false; // a server lost or a file held a moment
};

// The clerk reads what happened; the engine's number for it is support's, on the error output.
ErrorText takeErrorText(int id, const Status& current)
{
    SavedError& saved = savedError();
    const bool useSaved = saved.code != 0;
    const int code = useSaved ? saved.code : current.number();
    const std::string message = useSaved ? saved.text : current.message;
    saved = {};
    if (code != 0)
        noteForSupport(
            "aviso " + std::to_string(id) + ": " + std::string(clip(message)) + " (" + std::to_string(code) + ")");
    // Whether a retry makes sense is judged on the message before it is shortened to whole
    // phrases.
    return { code, wholePhrases(clip(message), ErrorTextWidth),
        code != 0 && canBeTriedAgain(Status::error(static_cast<ErrorCode>(code), message)) };
}

// False selects the row's other caption and other text. The code compared is that of the saved
// error when one was waiting, so a conflict saved earlier still picks the first wording.
bool firstWordingApplies(const WarningRow& row, std::string_view text1, int errorCode)
{
    switch (row.condition) {
    case WarningCondition::None:
        return true;
    case WarningCondition::FirstTextIsDown:
        return text1 == "Down";
    case WarningCondition::FirstTextIsPut:
        return text1 == "Put";
    case WarningCondition::ConflictOrNoError:
        return errorCode == 0 || errorCode == static_cast<int>(ErrorCode::ChangedByOther);
    }
    return true;
}

std::string lowered(std::string_view text)
{
    // Going through QString lowers accented letters and Ñ too, which a byte by byte conversion of
    // UTF-8 would miss.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

// Fills the placeholders in one pass, so that a text passed in is never read as a placeholder itself.
std::string fill(std::string_view wording, std::string_view text1, std::string_view text2, std::string_view error)
{
    // Only the wording is scanned: "Error {1}" with the text "{2}" gives "Error {2}". Braces
    // around any other letter are copied as they stand.
    std::string out;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] == '{' && i + 2 < wording.size() && wording[i + 2] == '}') {
            switch (wording[i + 1]) {
            case '1':
                out += text1;
                i += 2;
                continue;
            case '2':
                out += text2;
                i += 2;
                continue;
            case 'L':
                out += lowered(text1);
                i += 2;
                continue;
            case 'E':
                out += error;
                i += 2;
                continue;
            default:
                break;
            }
        }
        out += wording[i];
    }
    return out;
}

bool ends(const WarningRow& row, WarningButton pressed)
{
    return row.end == WarningEnd::Always || (row.end == WarningEnd::OnNo && pressed == WarningButton::No);
}

} // namespace

namespace {

constexpr std::string_view EndingSentence = "  Press OK to end this application.";

WarningButton showWarning(
    int id, std::string_view text1, std::string_view text2, const Status& currentError, bool mayEnd)
{
    // Taken before the row is looked up, so even an id without a row uses up the saved error and a
    // later warning cannot show it by mistake.
    const ErrorText error = takeErrorText(id, currentError);
    // A server lost or a file held a moment: the program and its open work stay for the next try.
    mayEnd = mayEnd && !error.canBeTriedAgain;
    const WarningRow* row = findWarning(id);
    if (!row)
        return WarningButton::None;

    const std::string_view t1 = clip(text1);
    const std::string_view t2 = clip(text2);
    const bool first = firstWordingApplies(*row, t1, error.code);
    ShownWarning shown;
    shown.id = id;
    shown.caption = first ? row->caption : row->otherCaption;
    shown.text = fill(first ? row->text : row->otherText, t1, t2, clip(error.text));
    // When the program will stay open, the sentence announcing its end is taken out; it must match
    // the wording exactly, its two leading spaces included.
    if (!mayEnd)
        if (const auto at = shown.text.find(EndingSentence); at != std::string::npos)
            shown.text.erase(at, EndingSentence.size());
    shown.icon = row->icon;
    shown.buttons = row->buttons;
    shown.defaultButton = row->defaultButton;

    const WarningButton pressed = warningPresenter().present(shown);
    if (mayEnd && ends(*row, pressed))
        endProgram(row->endText);
    return pressed;
}

} // namespace

WarningButton STANDARDWARNING(int id, std::string_view text1, std::string_view text2, const Status& currentError)
{
    return showWarning(id, text1, text2, currentError, true);
}

WarningButton warnWithoutEnding(int id, std::string_view text1, std::string_view text2, const Status& currentError)
{
    return showWarning(id, text1, text2, currentError, false);
}

void RISAVEERROR(const Status& error, Transaction* open)
{
    // The error is copied before the rollback, so the next warning tells why the step failed,
    // whatever the rollback does.
    savedError() = { error.number(), clipToWidth(error.message, SavedTextWidth) };
    if (open)
        open->rollback();
}

void warnOfFailure(const IntegrityResult& result)
{
    // Warning 34 takes two texts from one subject, split at the first blank: "Put MONEDA" gives
    // "Put" and "MONEDA". Without a blank the whole subject is the first text and the second is
    // empty.
    if (result.warning == 34) {
        const auto blank = result.subject.find(' ');
        STANDARDWARNING(34, result.subject.substr(0, blank),
            blank == std::string::npos ? std::string() : result.subject.substr(blank + 1), result.status);
        return;
    }
    if (result.warning)
        STANDARDWARNING(result.warning, result.subject, {}, result.status);
}

} // namespace vlm
