/*
 * Builds the several-item run page on top of the one-item run page. It puts a batch progress group
 * above the inherited status widgets and a read-only list of the run's tables just above the
 * Output section. The list's column widths come from sample texts, and each cell's tooltip follows
 * its text.
 */
#include "ui/wizard/OutputAllDlg.h"

#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/RunItemList.h"
#include "uilogic/wizard/RunNames.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The list of the run's tables, one read-only row per table.
QTableWidget* NewRunItemList(QWidget& parent) {
    auto* list = new QTableWidget(0, TRunItemList::kColumnCount, &parent);
    list->setObjectName(run_names::kGrdRunItems);
    list->setHorizontalHeaderLabels({"Table", "Destination", "Status", "Rows", "Rejected", "Time", "Message"});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->setVisible(false);
    // The last column, the message, takes the leftover width.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumHeight(120);
    list->setWordWrap(false);
    // Each column as wide as its widest usual text; a long message shows
    // whole in its tip.
    const QFontMetrics metrics = list->horizontalHeader()->fontMetrics();
    const char* widest[] = {"OrderDetails", "ORDERDETAILS", "Converting", "1000000", "Rejected",
                            "00:00:00"};
    for (int column = 0; column < TRunItemList::kMessage; ++column) {
        // Each width is the sample's pixel advance in the header font plus 24 pixels of margin;
        // the message column stays out of the loop because it stretches.
        list->setColumnWidth(column, metrics.horizontalAdvance(widest[column]) + 24);
    }
    QObject::connect(list, &QTableWidget::itemChanged, list, [](QTableWidgetItem* item) {
        // Setting the tooltip changes the item and fires itemChanged again; the inequality check
        // makes that second call do nothing, so it cannot loop.
        if (item->toolTip() != item->text()) item->setToolTip(item->text());
    });
    return list;
}

}  // namespace

TOutputAllDlg::TOutputAllDlg(QWidget* parent) : TOutputDlg(kClassName, parent) {
    QLabel* runLine = NewStatusLabel(*this, run_names::kLblRunItem, 0);
    QFont bold = runLine->font();
    bold.setBold(true);
    runLine->setFont(bold);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(run_names::kPbBatch);
    bar->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar, not the busy bar that a zero maximum would
    // show.
    bar->setRange(0, 1);
    bar->setValue(0);
    QLabel* percent = NewStatusLabel(*this, run_names::kLblBatchPercent, 0);
    percent->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QLabel* message = NewStatusLabel(*this, run_names::kLblBatchMessage, 0);
    QPalette blue = message->palette();
    blue.setColor(QPalette::WindowText, QColor(Qt::blue));
    message->setPalette(blue);
    auto* line = new QFrame(this);
    line->setObjectName(run_names::kBvlBatch);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Inserting at rising indexes from 0 keeps these widgets in list order ahead of everything the
    // base page added.
    int at = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             runLine, NewStatusLabel(*this, run_names::kLblBatchNotify, 24), bar, percent, message, line}) {
        Content().insertWidget(at++, widget);
    }
    // The tables above the output lines, sharing the height with them.
    const int output = Content().indexOf(findChild<QLabel*>("lbl1"));
    Content().insertWidget(output, NewSectionLabel(*this, run_names::kLblRunItems, "Tables"));
    Content().insertWidget(output + 1, NewRunItemList(*this), 1);
}

}  // namespace tabvane
