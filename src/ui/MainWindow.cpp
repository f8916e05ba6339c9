/*
 * Sets the main window's title and its starting size of 1024 by 700 pixels.
 */
#include "ui/MainWindow.h"

namespace tabvane {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Tabvane");
    resize(1024, 700);
}

}  // namespace tabvane
