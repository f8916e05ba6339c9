#pragma once

#include <QDialog>

namespace tabvane {

// "Map Fields": the column-mapping grid grdFields ("Include", "Source
// Field", "Destination Field", "Date Format"; the NULLIF column hidden)
// with "Select All", "Select None", "OK" and "Cancel". "OK" (or Enter)
// accepts; "Cancel", Escape or closing the window rejects.
class TMapFieldsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMapFieldsDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
