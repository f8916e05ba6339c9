#include "ui/wizard/OutputAllDlg.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tabvane {

TOutputAllDlg::TOutputAllDlg(QWidget* parent) : TOutputDlg("TOutputAllDlg", parent) {
    auto* bar = new QProgressBar(this);
    bar->setObjectName("pbBatch");
    bar->setTextVisible(false);
    bar->setRange(0, 1);
    bar->setValue(0);
    QLabel* percent = NewStatusLabel(*this, "lblBatchPercent", 0);
    percent->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QLabel* message = NewStatusLabel(*this, "lblBatchMessage", 0);
    QPalette blue = message->palette();
    blue.setColor(QPalette::WindowText, QColor(Qt::blue));
    message->setPalette(blue);
    auto* line = new QFrame(this);
    line->setObjectName("bvlBatch");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    int at = 0;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{NewStatusLabel(*this, "lblBatchNotify", 24), bar, percent, message, line}) {
        Content().insertWidget(at++, widget);
    }
}

}  // namespace tabvane
