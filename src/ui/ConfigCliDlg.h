#pragma once

#include <QDialog>

class QLineEdit;

namespace tabvane {

class WindowServices;

// "Configure DB2 CLI Driver": the folder of the DB2 client libraries,
// which the DB2 driver is loaded from. OK stores the folder (nothing else:
// the driver is loaded by its full path, no search path is changed); an
// empty folder is refused with "Please enter DB2 CLI driver folder.".
class TConfigCliDlg : public QDialog {
    Q_OBJECT
public:
    explicit TConfigCliDlg(QWidget* parent = nullptr);

    // Loads the stored folder, shows the dialog modally and returns
    // whether OK stored a folder.
    bool Execute(WindowServices& services);

    // The dialog's buttons.
    void Ok();
    void Browse();

private:
    WindowServices* services_ = nullptr;
    QLineEdit* folder_;
    bool saved_ = false;
};

}  // namespace tabvane
