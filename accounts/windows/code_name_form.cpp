/*
 * Builds the dialog shared by forms that keep a two-digit code and a name of up to 40 characters;
 * the caller's texts supply the title, prompts and bound fields, and withFormButtons() adds the
 * buttons.
 */
#include "accounts/windows/code_name_form.h"

namespace vlm::accounts {

WindowLayout codeNameLayout(const CodeNameTexts& texts)
{
    return { .kind = WindowKind::Dialog,
        .title = texts.title,
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt(texts.codePrompt),
                              entry(texts.codeUse, "@p##p").named(CodeEntry),
                              prompt(texts.namePrompt),
                              entry(texts.nameUse, "@s40").named(NameEntry).withTip(texts.nameTip),
                          }) })
                    .named(CodeNameSheet),
            },
            "OK") };
}

} // namespace vlm::accounts
