#pragma once
// The operation log pane along the bottom of the main window: read-only, always scrolled to
// its end. Lines are appended as they come, so a pane that grows all day stays cheap.

#include <QWidget>

class QPlainTextEdit;

namespace mendora {

class OperationLog;

class CLogDlg : public QWidget {
    Q_OBJECT
public:
    explicit CLogDlg(OperationLog& log, QWidget* parent = nullptr);
    ~CLogDlg() override;

    OperationLog& log() const { return log_; }
    QPlainTextEdit* edit() const { return edit_; }

private:
    void Append(const QString& line);

    OperationLog& log_;
    QPlainTextEdit* edit_;
};

}  // namespace mendora
