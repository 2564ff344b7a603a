#pragma once

#include <QMainWindow>

class QMdiArea;

namespace vlm {

// The frame every window of the system opens in: started procedures become its child windows.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    QMdiArea* workspace() const { return workspace_; }

private:
    QMdiArea* workspace_;
};

} // namespace vlm
