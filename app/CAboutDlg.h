/*
 * Declares a dialog that takes its version data as an argument, so a caller can show other values
 * than the build's own.
 */
#pragma once
// The version information dialog.

#include <QDialog>

#include "app/About.h"

class QLabel;

namespace mendora {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const VersionResource& resource = ReadVersionResource(),
                       QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    QLabel* copyrightLabel() const { return copyright_; }

private:
    QLabel* version_;
    QLabel* copyright_;
};

}  // namespace mendora
