#pragma once

#include <QMainWindow>

namespace tabvane {

// The main window of Tabvane.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace tabvane
