#pragma once

#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>

#include "shell/support/window_layout.h"

#include <vector>

namespace vlm {

// A list that asks for the width of its declared columns, so that a window opens showing all of them.
// Where the window is narrower than the columns declared, they are narrowed in proportion so that
// every one stays in sight; given room again, they go back to their declared widths.
class ListTable final : public QTableView {
public:
    ListTable();
    QSize sizeHint() const override;
    // Gives each column its declared characters, and never less than the widest value its picture
    // writes (a figure with its separators, a date, a code) or its heading needs.
    void sizeColumns(const std::vector<ListColumn>& columns);
    // Writes the cells and headings smaller than the window's font, before the columns are sized.
    void useNarrowFont();
    // Asks for `opening` pixels of height when the window opens with room for it, and gives way down
    // to `least` when the window's other controls need the room.
    void setHeights(int opening, int least);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitColumns();
    bool holdsName(int column) const;
    long floorOf(int column) const;
    int namedColumns() const;

    std::vector<ListColumn> columns_; // as declared, sized again in the font the list comes to paint in
    std::vector<bool> names_; // the columns that hold names and remarks, which narrow first
    std::vector<int> headings_; // what each column's heading needs
    std::vector<int> declared_; // the widths the columns had before the list first had to narrow them
    bool fitting_ = false;
    int openingHeight_ = 0; // 0 leaves the height to the table
};

// An entry that asks for the width of the values its picture writes: a two-letter code stays narrow,
// a name grows with the window.
class PictureEdit final : public QLineEdit {
public:
    // `characters`: the widest value the picture writes; 0 when the entry has no picture. `holdsText`:
    // the picture writes texts (a name, a remark), not figures, dates or codes of digits.
    PictureEdit(int characters, bool holdsText);
    QSize sizeHint() const override;
    // A text entry holds `width` characters of one line, as its field does, whatever their UTF-16 length.
    void holdCharacters(int width);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void keepOneLineOf(const QString& typed, int width);

    int characters_;
    QString accepted_; // the text as last let through, against which an edit too long is cut
};

// What holds a window's controls inside its frame or dialog: it opens at the size the controls ask for
// and scrolls when the window is made smaller than they need.
class WindowScroll final : public QScrollArea {
public:
    explicit WindowScroll(QWidget* content);
    QSize sizeHint() const override;
};

} // namespace vlm
