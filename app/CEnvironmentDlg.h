#pragma once
// "Environment Setting": the automatic backup and heater-off switches, and the folder that
// holds the logs and backups.

#include <QDialog>
#include <QUrl>
#include <functional>

class QCheckBox;

namespace mendora {

class Session;

class CEnvironmentDlg : public QDialog {
    Q_OBJECT
public:
    CEnvironmentDlg(Session& session, std::function<bool(const QUrl&)> shellOpen,
                    QWidget* parent = nullptr);

    QCheckBox* autoBackup() const { return autoBackup_; }
    QCheckBox* autoHeaterOff() const { return autoHeaterOff_; }

    void OnApply();
    void OnOpenFolder();

private:
    Session& session_;
    std::function<bool(const QUrl&)> shellOpen_;
    QCheckBox* autoBackup_;
    QCheckBox* autoHeaterOff_;
};

}  // namespace mendora
