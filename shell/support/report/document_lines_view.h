#pragma once

#include "dictionary/engine/file.h"

namespace vlm {

// A report's view for printing one document: the lines whose key starts with the document's number, in
// that key's order. A document without lines gives one blank line, so its header and footer still
// print; a document that was not found gives nothing.
template <class Line, class Number> class DocumentLinesView {
public:
    DocumentLinesView(File<Line>& lines, const char* key, Number Line::*number)
        : lines_(lines)
        , key_(key)
        , number_(number)
    {
    }

    // Before the first line of document `number`; `found` tells whether its header was read.
    void open(Number number, bool found)
    {
        wanted_ = number;
        linesRead_ = 0;
        ended_ = !found;
        if (found) {
            lines_.clear();
            lines_.rec.*number_ = number;
            lines_.setAtPrefix(key_, 1, PrefixEdge::BeforeFirst);
        }
    }

    Status next()
    {
        if (ended_)
            return Status::error(ErrorCode::NoMoreRecords, "fin");
        if (Status s = lines_.next(); s.isOk() && lines_.rec.*number_ == wanted_) {
            ++linesRead_;
            return s;
        } else if (!s.isOk() && s.code != ErrorCode::NoMoreRecords)
            return s;
        ended_ = true;
        if (linesRead_ > 0)
            return Status::error(ErrorCode::NoMoreRecords, "fin");
        lines_.clear(); // the document's one blank line
        return Status::ok();
    }

    // No line read: what is printed is the blank line of a document without any.
    bool withoutLines() const { return linesRead_ == 0; }

private:
    File<Line>& lines_;
    const char* key_;
    Number Line::*number_;
    Number wanted_ {};
    int linesRead_ = 0;
    bool ended_ = false;
};

} // namespace vlm
