#pragma once

#include <QtCore/QObject>

#include "shell/support/report/report_session.h"

#include <memory>

namespace vlm {

class ReportFrame;
class ReportJob;
class ReportKit;

// Drives a report session from the event loop: one cycle of records per turn of the loop, so the
// progress window repaints and Cancel is heard however large the report. Emits finished() with the
// report's answer once the pages were shown or printed, or nothing came of it.
class ReportRunner : public QObject {
    Q_OBJECT
public:
    ReportRunner(std::unique_ptr<ReportJob> job, std::unique_ptr<ReportFrame> frame, std::unique_ptr<ReportKit> kit,
        QObject* parent = nullptr);
    ~ReportRunner() override;

    void start();
    bool running() const { return running_; }
    ReportJob& job() const { return *job_; }
    ReportKit& kit() const { return *kit_; }

signals:
    void finished(int response);

private:
    void scheduleCycle();
    void cycle();
    void end();

    std::unique_ptr<ReportJob> job_;
    std::unique_ptr<ReportFrame> frame_;
    std::unique_ptr<ReportKit> kit_;
    ReportSession session_;
    bool running_ = false;
};

} // namespace vlm
