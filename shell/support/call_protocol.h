#pragma once

#include <any>

namespace vlm {

// What a caller asks of the procedure it calls. A menu choice asks for nothing.
enum class Request : int {
    None = 0,
    Insert = 1,
    Change = 2,
    Delete = 3,
    Select = 4,
};

// How a called procedure ended. There is no third answer: a procedure that never completed was
// cancelled, so a caller can never be left without one.
enum class Response : int {
    Completed = 1,
    Cancelled = 2,
};

// A call's request, with the record it concerns when there is one: the row a browse hands to its form
// for a change, or the code a form's lookup hands to a pick list. Each call carries its own, so two
// windows never read each other's request.
struct CallRequest {
    Request request = Request::None;
    std::any record;

    template <class Record> const Record* recordAs() const { return std::any_cast<Record>(&record); }
};

// A called procedure's answer, with the record it chose or wrote when it completed.
struct CallAnswer {
    Response response = Response::Cancelled;
    std::any record;

    bool completed() const { return response == Response::Completed; }
    template <class Record> const Record* recordAs() const { return std::any_cast<Record>(&record); }
};

} // namespace vlm
