/*
 * Two dialogs that share one TaskScheduler. The wizard keeps its cron-fields box in step with the
 * preset combo and the time editor through ProposeSchedule, while the box stays editable. On OK it
 * builds a ScheduledTask from the name, the box text and the fixed script, and registers it and
 * accepts only when CheckScheduledTask returns no problem. The list dialog rebuilds its rows from
 * the scheduler's List() when it is built and on each Refresh.
 */
#include "ui/TaskDialogs.h"

#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/TaskSchedules.h"
#include "uilogic/UIServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tabvane {

TTaskWizardDlg::TTaskWizardDlg(const std::string& script, const std::string& taskName, TaskScheduler& scheduler,
                               UIServices& services, QWidget* parent)
    : QDialog(parent), scheduler_(scheduler), services_(services), script_(script) {
    setObjectName("TTaskWizardDlg");
    setWindowTitle("Scheduled task wizard");
    name_ = new QLineEdit(Q(taskName), this);
    name_->setObjectName("edtTaskName");
    auto* program = new QLineEdit(Q(script), this);
    program->setObjectName("edtProgram");
    program->setReadOnly(true);
    // The box is about 56 average characters wide so that a long script path stays visible. It is
    // read-only because the script is fixed when the dialog is built.
    program->setMinimumWidth(program->fontMetrics().averageCharWidth() * 56);
    preset_ = new QComboBox(this);
    preset_->setObjectName("cbbRuns");
    // Combo index i stands for SchedulePreset value i, which ProposeSchedule relies on when it
    // casts currentIndex.
    for (const std::string& caption : SchedulePresetCaptions()) preset_->addItem(Q(caption));
    // Starts at 02:00; the HH:mm format hides seconds, so only the hour and minute reach the cron
    // fields.
    time_ = new QTimeEdit(QTime(2, 0), this);
    time_->setObjectName("edtTime");
    time_->setDisplayFormat("HH:mm");
    schedule_ = new QLineEdit(this);
    schedule_->setObjectName("edtSchedule");
    schedule_->setToolTip("Minute, hour, day of month, month and day of week, as cron reads them.");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow("Task name", name_);
    form->addRow("Program", program);
    form->addRow("Runs", preset_);
    form->addRow("At", time_);
    form->addRow("Cron fields", schedule_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(preset_, &QComboBox::currentIndexChanged, this, Guarded([this] { ProposeSchedule(); }));
    connect(time_, &QTimeEdit::timeChanged, this, Guarded([this] { ProposeSchedule(); }));
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded([this] { Ok(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the cron box once for the first preset and time, because the signals were connected
    // only after both were set.
    ProposeSchedule();
}

void TTaskWizardDlg::ProposeSchedule() {
    // Any hand edit in the box is overwritten whenever the preset or the time changes.
    schedule_->setText(Q(CronSchedule(static_cast<SchedulePreset>(preset_->currentIndex()), time_->time().hour(),
                                      time_->time().minute())));
}

ScheduledTask TTaskWizardDlg::Task() const {
    // The name and schedule are taken exactly as typed; script_ is the one given to the
    // constructor.
    return {S(name_->text()), S(schedule_->text()), script_};
}

void TTaskWizardDlg::Ok() {
    const ScheduledTask task = Task();
    const std::string problem = CheckScheduledTask(task);
    // A non-empty problem text rejects the task: it is shown and the dialog stays open for
    // correction.
    if (!problem.empty()) {
        services_.ShowMessage(problem);
        return;
    }
    // Register runs before accept(), so if it throws the dialog is not accepted.
    scheduler_.Register(task);
    accept();
}

TTaskListDlg::TTaskListDlg(TaskScheduler& scheduler, QWidget* parent) : QDialog(parent), scheduler_(scheduler) {
    setObjectName("TTaskListDlg");
    setWindowTitle("Task Scheduler");
    list_ = new QTreeWidget(this);
    list_->setObjectName("lvTasks");
    list_->setHeaderLabels({"Name", "Schedule", "Script"});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* refresh = buttons->addButton("Refresh", QDialogButtonBox::ActionRole);
    connect(refresh, &QPushButton::clicked, this, Guarded([this] { Refresh(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(720, 320);
    Refresh();
}

void TTaskListDlg::Refresh() {
    // Clearing first keeps rows from piling up across refreshes.
    list_->clear();
    for (const ScheduledTask& task : scheduler_.List()) {
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(task.name), Q(task.schedule), Q(task.script)}));
    }
    // Only the first two columns are sized to content; the script column takes the rest through
    // setStretchLastSection.
    list_->resizeColumnToContents(0);
    list_->resizeColumnToContents(1);
}

}  // namespace tabvane
