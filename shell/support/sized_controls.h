#pragma once

#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>

namespace vlm {

// A list that asks for the width of its declared columns, so that a window opens showing all of them;
// it still shrinks (and scrolls sideways) when the window is made narrower than that.
class ListTable final : public QTableView {
public:
    ListTable();
    QSize sizeHint() const override;
};

// An entry that asks for the width of the values its picture writes: a two-letter code stays narrow,
// a name grows with the window.
class PictureEdit final : public QLineEdit {
public:
    // `characters`: the widest value the picture writes; 0 when the entry has no picture.
    explicit PictureEdit(int characters);
    QSize sizeHint() const override;

private:
    int characters_;
};

// What holds a window's controls inside its frame or dialog: it opens at the size the controls ask for
// and scrolls when the window is made smaller than they need.
class WindowScroll final : public QScrollArea {
public:
    explicit WindowScroll(QWidget* content);
    QSize sizeHint() const override;
};

} // namespace vlm
