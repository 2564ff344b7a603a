#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QPushButton>
// clang-format on

#include "concession/menus/windows/recipe_failure.h"
#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "shell/support/procedure.h"

namespace vlm::concession {

// What one copy window of the concession says and calls: its caption, the prompt and bound name of the
// source's code, the name shown beside it, and the pick list of sources.
struct CopyWindowTexts {
    const char* procedure;
    const char* title;
    const char* prompt;
    const char* sourceUse;
    const char* nameUse;
    const char* pickList;
};

// The window that replaces the children of the parent record handed in (the target) with copies of
// another parent's (the source, typed or picked): all of them or, when a write fails, none. A source
// of 0, the target itself, or no target at all is refused with a message and changes nothing. It asks
// for no rights: the list that calls it was opened with its own. A recipe's lines and a menu's dishes
// are copied so.
template <class Parent, class Child> class CopyChildrenWindow : public Procedure {
public:
    enum Control { Source = FirstControlName, SourcePick, SourceName, Copy, Cancel };

    Long target() const { return target_; }

    File<Child> children;
    File<Parent> parents;

protected:
    using Exists = bool (*)(File<Parent>&, Long);
    using Copier = IntegrityResult (*)(File<Child>&, Long source, Long target);

    CopyChildrenWindow(const CopyWindowTexts& texts, Long Parent::*code, Exists exists, Copier copier)
        : Procedure(texts.procedure, layout(texts))
        , texts_(texts)
        , code_(code)
        , exists_(exists)
        , copier_(copier)
    {
        useFile(children);
        useFile(parents);
        bindings().addLocal(texts.sourceUse, source_);
        // A closing window takes the focus from the entry: that is not the user leaving it.
        connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
            if (controls().idOf(number) == Source && !hasReturned())
                sourceAccepted();
        });
        connect(control<QPushButton>(SourcePick), &QPushButton::clicked, this, [this] {
            pickSource();
            refresh();
        });
        connect(control<QPushButton>(Copy), &QPushButton::clicked, this, [this] { copy(); });
        connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
    }

    // Children copied under no parent would belong to none: handed none, the window ends at once (the
    // list says why before it calls).
    bool admitsRequest() override
    {
        const Parent* handed = request().template recordAs<Parent>();
        target_ = handed ? handed->*code_ : 0;
        return target_ != 0;
    }

    // The name beside the code is the target's until a source is chosen.
    bool prepareRecords() override
    {
        if (!exists_(parents, target_))
            parents.clear();
        return true;
    }

    int firstFocus() const override { return controls().number(Source); }

private:
    static WindowLayout layout(const CopyWindowTexts& texts)
    {
        return { .kind = WindowKind::Dialog,
            .title = texts.title,
            .controls = {
                prompt(texts.prompt),
                entry(texts.sourceUse, "@p####p").named(Source),
                button("...").named(SourcePick),
                entry(texts.nameUse, "@s60").named(SourceName).asReadOnly(),
                button("Copiar").named(Copy).asDefault(),
                button("Cancelar").named(Cancel).asCancel(),
            } };
    }

    // 0 is taken as typed (Copiar refuses it); a code that names nothing opens the pick list.
    void sourceAccepted()
    {
        if (source_ != 0 && !exists_(parents, source_) && !pickSource())
            focusControl(controls().number(Source));
        refresh();
    }

    bool pickSource()
    {
        Parent at {};
        at.*code_ = source_;
        const CallAnswer answer = call(texts_.pickList, { Request::Select, at });
        const Parent* chosen = answer.completed() ? answer.template recordAs<Parent>() : nullptr;
        if (!chosen)
            return false;
        source_ = chosen->*code_;
        parents.rec = *chosen;
        return true;
    }

    void copy()
    {
        if (!bindings().accept(controls().number(Source)))
            return;
        // A code left without a choice in its pick list is no source.
        if (source_ != 0 && !exists_(parents, source_)) {
            focusControl(controls().number(Source));
            return;
        }
        const IntegrityResult result = copier_(children, source_, target_);
        if (!result.done()) {
            showRecipeOutcome(result);
            focusControl(controls().number(Source));
            return;
        }
        complete();
        procedureReturn();
    }

    const CopyWindowTexts& texts_;
    Long Parent::*code_;
    Exists exists_;
    Copier copier_;
    Long target_ = 0;
    Long source_ = 0;
};

} // namespace vlm::concession
