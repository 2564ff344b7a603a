#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QObject>

namespace vlm {
class BrowseProcedure;
}

namespace vlm::masters {

// Keeps the record of the row a browse's first list highlights, with its lookups, in the buffers, so
// that a tab ranged on a looked-up record opens on the one of the row highlighted last. It reads the
// row whenever the highlight moves and, through follow(), whenever the window is brought up to date.
class HighlightedRowFollower : public QObject {
public:
    explicit HighlightedRowFollower(BrowseProcedure& window);

    // Starts following the highlight; called once the window's lists are declared.
    void watch();
    void follow();

private:
    BrowseProcedure& window_;
    bool following_ = false;
};

} // namespace vlm::masters
