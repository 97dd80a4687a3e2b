// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace tickwerk {

class LineShape;

// The fixed "Info zu Tickwerk" dialog. It is modeless and has no owner, so
// it outlives a closed main window; closing it deletes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front if it is already shown.
    void showAndActivate();

    // Where the client area's top-left corner goes every time it opens.
    static QPoint homePosition();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* picIcon = nullptr;
    QLabel* lblDescription = nullptr;
    std::array<LineShape*, 2> Line1{};
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
};

// The fixed texts, also for the version record.
QString aboutDisclaimerText();
QString aboutWebsiteText();

} // namespace tickwerk
